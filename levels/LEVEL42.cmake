# Level 42: cowboys, sheriffs, a sheriff gunman, tumbleweed and telegraph poles.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_levels.cmake)
add_level_module(LEVEL42
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level42.cpp
    ${GUNMAN_LEVEL_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/cowboy.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/sheriff.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/tumbleweed.cpp
  DEFINES ${GUNMAN_LEVEL_DEFINES})
