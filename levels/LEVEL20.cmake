# Level 20: the crate and rocket field.
add_level_module(LEVEL20
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level20.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/backdrop.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/crater.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/ufo.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bug_eye.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/green_slug.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/rocket.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp)
