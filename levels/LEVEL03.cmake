# Level 03: a volcano island (its dispatcher and loaders are shared with level 02).
include(${CMAKE_SOURCE_DIR}/worlds/oceanic/volcano_island.cmake)
add_level_module(LEVEL03
  SOURCES ${CMAKE_SOURCE_DIR}/worlds/oceanic/level03.cpp ${VOLCANO_ISLAND_SOURCES}
  DEFINES ${VOLCANO_ISLAND_DEFINES})
