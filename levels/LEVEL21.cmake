# Level 21: the asteroid field.
add_level_module(LEVEL21
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level21.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/backdrop.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bug_eye.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/ufo.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp)
