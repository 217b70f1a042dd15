# Level 00: the first island.
add_level_module(LEVEL00
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/level00.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/popup500.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/palm_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/barrel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/parrot.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/shark.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/fin_wake.cpp
  DEFINES
    POPUP500_TYPE=13
    BARREL_LID_TYPE=8
    PARROT_EGG_TYPE=12
    PARROT_TYPE=7)
