# Level 13: the haunted house without the Tudor lady.
include(${CMAKE_SOURCE_DIR}/worlds/spooky/house_level.cmake)
add_level_module(LEVEL13 SOURCES ${CMAKE_SOURCE_DIR}/worlds/spooky/level13.cpp ${HOUSE_LEVEL_SOURCES})
