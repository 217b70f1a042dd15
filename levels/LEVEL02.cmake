# Level 02: a volcano island (its dispatcher and loaders are shared with level 03).
include(${CMAKE_SOURCE_DIR}/worlds/oceanic/volcano_island.cmake)
add_level_module(LEVEL02
  SOURCES ${CMAKE_SOURCE_DIR}/worlds/oceanic/level02.cpp ${VOLCANO_ISLAND_SOURCES}
  DEFINES ${VOLCANO_ISLAND_DEFINES})
