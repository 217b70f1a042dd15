# Level 17: the laboratory. The WildWest 500-point marker, walker core (with
# its unused default look) and halves run here as types 12 and 14.
add_level_module(LEVEL17
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level17.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/jacobs_ladder.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lab_switch.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lab_prop.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/slab_monster.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/lab_walkers.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_popup500.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_core.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_half.cpp
  DEFINES
    WILDWEST_POPUP500_TYPE=12
    SPLITTER_HALF_TYPE=14
    LAB_SWITCH_SLAB_TYPE=7)
