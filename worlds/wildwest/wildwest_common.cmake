# What every WildWest level builds in: the common level code, the 500-point
# marker, the walker core (with the unused default look) and its halves, and
# the barrel. Each level gives the marker's and the halves' type numbers.
set(WILDWEST_COMMON_SOURCES
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_level.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_popup500.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_core.cpp
  ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_half.cpp)
