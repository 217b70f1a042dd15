# Level 44: an Indian camp: Indians, the chief, wigwams, totems, cacti,
# barrels, fires and the x10 star.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/camp_levels.cmake)
add_level_module(LEVEL44
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level44.cpp
    ${CAMP_LEVEL_SOURCES}
  DEFINES ${CAMP_LEVEL_DEFINES})
