# Level 12: the haunted house with the Tudor lady.
add_level_module(LEVEL12
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level12.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/house_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/grandfather_clock.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/fireplace.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/knight.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/chandelier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/portrait.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/tudor_lady.cpp)
