# Level 18: the graveyard before the crypt.
add_level_module(LEVEL18
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level18.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/haunted_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/crow.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/gravestone.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/pumpkin.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lightning.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/crypt_gate.cpp
  DEFINES
    LIGHTNING_TYPE=7
    LIGHTNING_LEVEL18=1)
