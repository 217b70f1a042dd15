# Level 46: cowboys, Indians, a cowboy gunman, barrels, totems, fires and pine
# trees; the smoke-puff and ember modules are built in, never dispatched.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_levels.cmake)
add_level_module(LEVEL46
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level46.cpp
    ${GUNMAN_LEVEL_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_barrel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/cowboy.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/fire.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/smoke_puff.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/ember.cpp
  DEFINES ${GUNMAN_LEVEL_DEFINES})
