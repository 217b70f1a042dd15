# Level 10: the first graveyard.
add_level_module(LEVEL10
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level10.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/haunted_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/crow.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/gravestone.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/pumpkin.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lightning.cpp
  DEFINES
    LIGHTNING_TYPE=10
    LIGHTNING_LEVEL18=0)
