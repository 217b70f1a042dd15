# Level 12: the haunted house with the Tudor lady.
include(${CMAKE_SOURCE_DIR}/worlds/spooky/house_level.cmake)
add_level_module(LEVEL12
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level12.cpp
    ${HOUSE_LEVEL_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/spooky/tudor_lady.cpp)
