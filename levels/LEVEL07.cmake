# Level 07: underwater, with submarines and a ship cannon.
add_level_module(LEVEL07
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/level07.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/bubbles.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/puffer_fish.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/kelp.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/anchor.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/treasure_chest.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/clam_mine.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/submarine.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/ship_cannon.cpp
  DEFINES
    PUFFER_INFLATE_SWITCH=1
    CANNON_SHOT_TYPE=13)
