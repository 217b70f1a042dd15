# Level 48: the fort: soldiers, Indians, a cavalry gunman, barrels and the tower.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_levels.cmake)
add_level_module(LEVEL48
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level48.cpp
    ${GUNMAN_LEVEL_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_barrel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/soldier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/tower.cpp
  DEFINES ${GUNMAN_LEVEL_DEFINES})
