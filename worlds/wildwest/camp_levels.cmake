# What the two Indian camp levels (41, 44) build in besides the common
# WildWest code: the destructible scenery core with every loader and the
# default skin, the barrel, fire, smoke puff and ember, the Indian, the x10
# star with the plus-ten marker as type 38, the wigwam and the chief, and
# the dispatch the two share.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_common.cmake)
set(CAMP_LEVEL_SOURCES
  ${WILDWEST_COMMON_SOURCES}
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/scenery.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_barrel.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/fire.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/smoke_puff.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/ember.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
  ${CMAKE_SOURCE_DIR}/worlds/oceanic/bonus10.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_star_bonus.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/wigwam.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/chief.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/camp_level.cpp)
set(CAMP_LEVEL_DEFINES
  WILDWEST_POPUP500_TYPE=36
  SPLITTER_HALF_TYPE=42
  BONUS10_POPUP_TYPE=38)
