# Level 06: underwater, with clams and sea mines.
add_level_module(LEVEL06
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/level06.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/bubbles.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/puffer_fish.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/kelp.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/anchor.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/treasure_chest.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/clam_mine.cpp
  DEFINES
    PUFFER_INFLATE_SWITCH=1)
