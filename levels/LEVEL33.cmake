# Level 33: the roller coaster with a duck shooting gallery, toffee trees and
# crossing gates. Built in but never run: the ghost-train car look, the ferris
# wheel and the cage ride.
set(FUNFAIR ${CMAKE_SOURCE_DIR}/worlds/funfair)
add_level_module(LEVEL33
  SOURCES
    ${FUNFAIR}/level33.cpp
    ${FUNFAIR}/funfair_level.cpp
    ${FUNFAIR}/car_train.cpp
    ${FUNFAIR}/ducks.cpp
    ${FUNFAIR}/toffee_tree.cpp
    ${FUNFAIR}/crossing_gate.cpp
    ${FUNFAIR}/ferris_wheel.cpp
    ${FUNFAIR}/cage_ride.cpp
  DEFINES
    DUCK_LEADER_TYPE=3
    DUCKLING_TYPE=4)
