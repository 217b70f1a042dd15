# Level 05: the first underwater level (its puffer fish never inflate).
add_level_module(LEVEL05
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/level05.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/bubbles.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/puffer_fish.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/kelp.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/anchor.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/treasure_chest.cpp
  DEFINES
    PUFFER_INFLATE_SWITCH=0)
