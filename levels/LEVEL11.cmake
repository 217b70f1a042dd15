# Level 11: the graveyard with the tombstone.
add_level_module(LEVEL11
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level11.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/haunted_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/tombstone.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/crow.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/gravestone.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/pumpkin.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lightning.cpp
  DEFINES
    TOMBSTONE_GHOST_TYPE=7
    LIGHTNING_TYPE=9
    LIGHTNING_LEVEL18=0)
