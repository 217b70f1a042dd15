# What levels 02 and 03 build in: one loader list and dispatcher, the same
# modules and the same type numbers.
set(VOLCANO_ISLAND_SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/volcano_island.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/popup500.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/natives.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/volcano.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/lavabomb.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/palm_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/parrot.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/barrel.cpp)
set(VOLCANO_ISLAND_DEFINES
    POPUP500_TYPE=12
    BARREL_LID_TYPE=10
    PARROT_EGG_TYPE=11
    PARROT_TYPE=6
    NATIVES_VOLCANO_BUILD=1
    VOLCANO_LAVA_BOMB_TYPE=5)
