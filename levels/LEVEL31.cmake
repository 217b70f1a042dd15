# Level 31: the helter-skelter by day; the balloon, blimp and stunt plane are
# built in and never run.
add_level_module(LEVEL31
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/funfair/level31.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/helter_skelter_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/helter_skelter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/balloon.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/blimp.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/stunt_plane.cpp)
