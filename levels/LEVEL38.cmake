# Level 38: the ghost train with its props and the Spooky ghost (type 6).
# Built in but never run: the roller-coaster car look, the doors, skeleton,
# bat spawner and bats (bats are type 11) and the ghost's release at a route
# node.
set(FUNFAIR ${CMAKE_SOURCE_DIR}/worlds/funfair)
add_level_module(LEVEL38
  SOURCES
    ${FUNFAIR}/level38.cpp
    ${FUNFAIR}/funfair_level.cpp
    ${FUNFAIR}/trigger_zone.cpp
    ${FUNFAIR}/car_train.cpp
    ${FUNFAIR}/clown_box.cpp
    ${FUNFAIR}/hanging_spider.cpp
    ${FUNFAIR}/laughing_face.cpp
    ${FUNFAIR}/falling_coffin.cpp
    ${FUNFAIR}/ghost_train_door.cpp
    ${FUNFAIR}/skeleton.cpp
    ${FUNFAIR}/bat_spawner.cpp
    ${FUNFAIR}/bat.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
  DEFINES
    BAT_TYPE=11)
