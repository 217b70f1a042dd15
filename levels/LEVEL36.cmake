# Level 36: the roundabout with hobby horses and pop guns (corks are type 4).
add_level_module(LEVEL36
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/funfair/level36.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/roundabout_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/hobby_horse.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/pop_gun.cpp
  DEFINES
    POP_GUN_CORK_TYPE=4)
