# Level 34: the bumper cars with a toffee tree and an ice-cream stand.
set(FUNFAIR ${CMAKE_SOURCE_DIR}/worlds/funfair)
add_level_module(LEVEL34
  SOURCES
    ${FUNFAIR}/level34.cpp
    ${FUNFAIR}/funfair_level.cpp
    ${FUNFAIR}/bumper_car.cpp
    ${FUNFAIR}/toffee_tree.cpp
    ${FUNFAIR}/ice_cream.cpp)
