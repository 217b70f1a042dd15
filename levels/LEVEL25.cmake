# Level 25: the alien forest with blue creatures.
add_level_module(LEVEL25
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level25.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/aer_tree.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/rover.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/crater.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bug_eye.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bluey.cpp
  DEFINES
    BLUEY_OTHER_TYPE=6)
