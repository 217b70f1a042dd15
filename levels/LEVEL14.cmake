# Level 14: the curtained hall with chandeliers, ghosts and baby spiders.
add_level_module(LEVEL14
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level14.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/chandelier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/baby_spider.cpp)
