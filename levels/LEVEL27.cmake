# Level 27: the satellite.
add_level_module(LEVEL27
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/space/level27.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/backdrop.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/robot.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/bug_eye.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/green_slug.cpp)
