# Level 23: the invaders stage.
add_level_module(LEVEL23
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level23.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/invaders.cpp)
