# What levels 12 and 13 both build in: the shared house level code, the
# Spooky level code and the house modules.
set(HOUSE_LEVEL_SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/house_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/ghost.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/grandfather_clock.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/fireplace.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/knight.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/chandelier.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/portrait.cpp)
