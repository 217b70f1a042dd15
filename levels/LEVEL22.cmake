# Level 22: the alien forest.
add_level_module(LEVEL22
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level22.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/aer_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/rover.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/crater.cpp)
