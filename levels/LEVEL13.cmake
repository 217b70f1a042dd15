# Level 13: the haunted house without the Tudor lady.
add_level_module(LEVEL13
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level13.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/house_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/grandfather_clock.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/fireplace.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/knight.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/chandelier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/portrait.cpp)
