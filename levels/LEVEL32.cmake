# Level 32: the roundabout with hobby horses.
add_level_module(LEVEL32
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/funfair/level32.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/roundabout_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/hobby_horse.cpp)
