# Level 24: the planet.
add_level_module(LEVEL24
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level24.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/planet.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bug_eye.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/robot.cpp)
