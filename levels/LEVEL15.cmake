# Level 15: the haunted room with rats, flying books and the clocks. The baby
# spider is built in and never loaded or run.
add_level_module(LEVEL15
  SOURCES
    ${CMAKE_SOURCE_DIR}/worlds/spooky/level15.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/spooky_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/room_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/rat.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/flying_book.cpp
    ${CMAKE_SOURCE_DIR}/worlds/spooky/baby_spider.cpp
  DEFINES
    RAT_HOLE_RAT_TYPE=4
    BOOK_SHELF_BOOK_TYPE=5)
