# What the four gunman levels (42, 45, 46, 48) build in besides the common
# WildWest code: the gunman with all three dress loaders and its bonus, the
# bullet, and the destructible scenery core with every loader and the
# default skin (level 48 has no scenery type).
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_common.cmake)
set(GUNMAN_LEVEL_SOURCES
  ${WILDWEST_COMMON_SOURCES}
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_bonus.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/bullet.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/scenery.cpp)
set(GUNMAN_LEVEL_DEFINES
  WILDWEST_POPUP500_TYPE=36
  SPLITTER_HALF_TYPE=42)
