# Level 47: the second mine.
include(${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_common.cmake)
add_level_module(LEVEL47
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/level47.cpp
    ${WILDWEST_COMMON_SOURCES}
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_barrel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/mine_frames.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/mine_cart.cpp
  DEFINES
    WILDWEST_POPUP500_TYPE=36
    SPLITTER_HALF_TYPE=42)
