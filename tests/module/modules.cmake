# The test level in each of the framework's forms.
set(TEST_LEVEL_SOURCE ${CMAKE_SOURCE_DIR}/tests/module/test_level.cpp)
add_level_module(TESTLEVEL SOURCES ${TEST_LEVEL_SOURCE} OUTPUT ${OUTPUT_DIR}/tests)

# Framework forms, one module each (fwtests): placement variants (with a tail
# after the placement step), light forms, end forms and dispatcher defaults.
foreach(variant P0 P1 P3 P4 P5 P6 P7 P8 P9)
  add_level_module(TESTLEVEL_${variant} SOURCES ${TEST_LEVEL_SOURCE}
      DEFINES TEST_PLACEMENT=PLACE_${variant} TEST_TAIL=1 OUTPUT ${OUTPUT_DIR}/tests)
endforeach()
add_level_module(TESTLEVEL_A6000 SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_LIGHTS=LIGHTS_A TEST_LIGHT_TABLE=kLightsA6000 OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_B SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_LIGHTS=LIGHTS_B TEST_LIGHT_TABLE=kLightsB OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_B15 SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_LIGHTS=LIGHTS_B TEST_LIGHT_TABLE=kLightsB15 OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_S SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_LIGHTS=LIGHTS_S TEST_LIGHT_TABLE=0 OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_ENDPLAIN SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_END=END_PLAIN OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_FREE SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_DEFAULT=DEFAULT_FREE OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_NOHOST SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_HOST_CASE=0 OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TESTLEVEL_FREE_NOHOST SOURCES ${TEST_LEVEL_SOURCE}
    DEFINES TEST_DEFAULT=DEFAULT_FREE TEST_HOST_CASE=0 OUTPUT ${OUTPUT_DIR}/tests)

# The ship modules under level 04's type numbers plus the submarine and the
# cannon, for tests_oceanic_ship: cannon balls, and a fireball build.
set(TEST_OCEANIC_SHIP_SOURCES ${CMAKE_SOURCE_DIR}/tests/module/oceanic_ship_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/oceanic_level.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/bonus10.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/star_bonus.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/pogo_pirate.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/galleon.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/submarine.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/ship_cannon.cpp)
add_level_module(TEST_OCEANIC_SHIP SOURCES ${TEST_OCEANIC_SHIP_SOURCES}
    DEFINES BONUS10_POPUP_TYPE=12 POGO_PIRATE_OTHER_TYPE=3 CANNON_SHOT_TYPE=13 OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TEST_OCEANIC_SHIP_FIRE SOURCES ${TEST_OCEANIC_SHIP_SOURCES}
    DEFINES BONUS10_POPUP_TYPE=12 POGO_PIRATE_OTHER_TYPE=3 CANNON_SHOT_TYPE=13 TEST_FIRE_CANNON=1
    OUTPUT ${OUTPUT_DIR}/tests)

# The Oceanic creatures under fixed types (oceanic_creatures tests).
set(CREATURE_SOURCES ${CMAKE_SOURCE_DIR}/tests/oceanic_creatures/module/creatures_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/splitter.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/crab.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/parrot.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/natives.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/volcano.cpp ${CMAKE_SOURCE_DIR}/worlds/oceanic/lavabomb.cpp
    ${CMAKE_SOURCE_DIR}/worlds/oceanic/popup500.cpp)
set(CREATURE_DEFINES PARROT_TYPE=4 PARROT_EGG_TYPE=5 VOLCANO_LAVA_BOMB_TYPE=9 POPUP500_TYPE=11
    NATIVES_VOLCANO_BUILD=1)
add_level_module(TEST_OCEANIC_CREATURES SOURCES ${CREATURE_SOURCES}
    DEFINES ${CREATURE_DEFINES} OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TEST_OCEANIC_CREATURES_SAILOR SOURCES ${CREATURE_SOURCES}
    DEFINES ${CREATURE_DEFINES} CREATURES_SAILOR=1 OUTPUT ${OUTPUT_DIR}/tests)

# A loadable module without LevelHook, for the host's load errors.
add_level_module(NOHOOK NO_FRAMEWORK SOURCES ${CMAKE_SOURCE_DIR}/tests/module/no_hook.cpp
                 OUTPUT ${OUTPUT_DIR}/tests/bad)

# The WildWest walker looks that the mine levels do not build in (wildwest tests).
add_level_module(TEST_WILDWEST_SKINS SOURCES ${CMAKE_SOURCE_DIR}/tests/wildwest/module/skins_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_level.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_popup500.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_core.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/splitter_half.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/cowboy.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/indian.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/sheriff.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/soldier.cpp
    DEFINES WILDWEST_POPUP500_TYPE=36 SPLITTER_HALF_TYPE=42 OUTPUT ${OUTPUT_DIR}/tests)

# The WildWest gunman levels' own modules under their type numbers
# (wildwest_gunman tests), with the totems and cactus or the telegraph poles
# and pine tree.
set(GUNMAN_OBJECTS_SOURCES ${CMAKE_SOURCE_DIR}/tests/wildwest_gunman/module/gunman_objects_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/wildwest_level.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/scenery.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/fire.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/smoke_puff.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/ember.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/tumbleweed.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/tower.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman.cpp
    ${CMAKE_SOURCE_DIR}/worlds/wildwest/gunman_bonus.cpp ${CMAKE_SOURCE_DIR}/worlds/wildwest/bullet.cpp)
add_level_module(TEST_GUNMAN_OBJECTS SOURCES ${GUNMAN_OBJECTS_SOURCES} OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TEST_GUNMAN_OBJECTS_POLES SOURCES ${GUNMAN_OBJECTS_SOURCES}
    DEFINES GUNMAN_OBJECTS_POLES=1 OUTPUT ${OUTPUT_DIR}/tests)

# One fault each, for the robustness sweep's own checks.
foreach(fault NONE NULL_DRAW OVERRUN LOOP DOUBLE_FREE ABSENT_PLAYER WRITE_AFTER_FREE)
  add_level_module(FAULTY_${fault} SOURCES ${CMAKE_SOURCE_DIR}/tests/module/faulty_level.cpp
      DEFINES FAULT=FAULT_${fault} OUTPUT ${OUTPUT_DIR}/tests)
endforeach()

# A Space level with the satellite sky, the hopper set, the splitter and the
# other sky sets (space tests).
add_level_module(TEST_SPACE SOURCES ${CMAKE_SOURCE_DIR}/tests/space/module/space_test_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp ${CMAKE_SOURCE_DIR}/worlds/space/space_creature.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/backdrop.cpp ${CMAKE_SOURCE_DIR}/worlds/space/pogo_hopper.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_splitter.cpp OUTPUT ${OUTPUT_DIR}/tests)
# The helter-skelter, roundabout and attraction types under fixed numbers
# (funfair_objects tests), the cork as type 5.
set(FUNFAIR_OBJECT_SOURCES ${CMAKE_SOURCE_DIR}/tests/module/funfair_objects_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp)
foreach(module helter_skelter hobby_horse pop_gun spin_ride rock_ride high_striker balloon blimp stunt_plane)
  list(APPEND FUNFAIR_OBJECT_SOURCES ${CMAKE_SOURCE_DIR}/worlds/funfair/${module}.cpp)
endforeach()
add_level_module(TEST_FUNFAIR_OBJECTS SOURCES ${FUNFAIR_OBJECT_SOURCES}
    DEFINES POP_GUN_CORK_TYPE=5 OUTPUT ${OUTPUT_DIR}/tests)

# The FunFair template and fixed scenery, and the rides no level runs (funfair tests).
set(TEST_FUNFAIR_SOURCES ${CMAKE_SOURCE_DIR}/tests/module/funfair_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/ferris_wheel.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/cage_ride.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/tilt_ride.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/swing_ride.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/carousel.cpp)
add_level_module(TEST_FUNFAIR SOURCES ${TEST_FUNFAIR_SOURCES} OUTPUT ${OUTPUT_DIR}/tests)
add_level_module(TEST_FUNFAIR_TAKEALL SOURCES ${TEST_FUNFAIR_SOURCES} DEFINES TEST_TAKE_ALL_FIRST=1
    OUTPUT ${OUTPUT_DIR}/tests)

# A Space level with the crater set (space_creatures tests).
add_level_module(TEST_CRATER SOURCES ${CMAKE_SOURCE_DIR}/tests/space_creatures/module/crater_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp ${CMAKE_SOURCE_DIR}/worlds/space/crater.cpp
    OUTPUT ${OUTPUT_DIR}/tests)

# The ghost-train doors, skeleton, bat spawner and bats that no level runs
# (funfair_ghost tests), the bats as type 11.
add_level_module(TEST_GHOST_TRAIN SOURCES ${CMAKE_SOURCE_DIR}/tests/module/ghost_train_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/funfair_level.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/trigger_zone.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/ghost_train_door.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/skeleton.cpp
    ${CMAKE_SOURCE_DIR}/worlds/funfair/bat_spawner.cpp ${CMAKE_SOURCE_DIR}/worlds/funfair/bat.cpp
    DEFINES BAT_TYPE=11 OUTPUT ${OUTPUT_DIR}/tests)
