add_level_module(LEVEL09
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/bonus/level09.cpp
    ${CMAKE_SOURCE_DIR}/worlds/bonus/round_star.cpp
    ${CMAKE_SOURCE_DIR}/worlds/bonus/bonus_key.cpp
    ${CMAKE_SOURCE_DIR}/worlds/bonus/bonus_pickup.cpp
  DEFINES BONUS_KEY_TYPE=3)
