# Level 28: the death star.
add_level_module(LEVEL28
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level28.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/backdrop.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/barrier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp)
