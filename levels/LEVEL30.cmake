# Level 30: the roller coaster with crossing gates and an ice-cream stand.
# Built in but never run: the ghost-train car look, the toffee tree, the tilt
# ride, the swing ride and the carousel.
set(FUNFAIR ${CMAKE_SOURCE_DIR}/worlds/funfair)
add_level_module(LEVEL30
  SOURCES
    ${FUNFAIR}/level30.cpp
    ${FUNFAIR}/funfair_level.cpp
    ${FUNFAIR}/car_train.cpp
    ${FUNFAIR}/crossing_gate.cpp
    ${FUNFAIR}/ice_cream.cpp
    ${FUNFAIR}/toffee_tree.cpp
    ${FUNFAIR}/tilt_ride.cpp
    ${FUNFAIR}/swing_ride.cpp
    ${FUNFAIR}/carousel.cpp)
