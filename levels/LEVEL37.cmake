# Level 37: the helter-skelter by night; the spin ride, rock ride and high
# striker are built in and never run.
add_level_module(LEVEL37
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/funfair/level37.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/helter_skelter_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/helter_skelter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/spin_ride.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/rock_ride.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/high_striker.cpp)
