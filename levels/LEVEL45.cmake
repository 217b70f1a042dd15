# Level 45: cowboys, sheriffs, Indians, sheriff gunmen, barrels, fires and pine
# trees; the smoke-puff and ember modules are built in, never dispatched.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_levels.cmake)
add_level_module(LEVEL45
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level45.cpp
    ${GUNMAN_LEVEL_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_barrel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/cowboy.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/sheriff.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/fire.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/smoke_puff.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/ember.cpp
  DEFINES ${GUNMAN_LEVEL_DEFINES})
