# Level 35: the pirate-ship ride with rolling cannon balls and the Oceanic
# pogo pirates (type 4 here).
set(FUNFAIR ${CMAKE_SOURCE_DIR}/worlds/funfair)
add_level_module(LEVEL35
  SOURCES
    ${FUNFAIR}/level35.cpp
    ${FUNFAIR}/funfair_level.cpp
    ${FUNFAIR}/pirate_ship.cpp
    ${FUNFAIR}/rolling_cannonball.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/pogo_pirate.cpp
  DEFINES
    ROLLING_CANNONBALL_TYPE=3
    POGO_PIRATE_OTHER_TYPE=4)
