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

# A Space level with the crater set (space_creatures tests).
add_level_module(TEST_CRATER SOURCES ${CMAKE_SOURCE_DIR}/tests/space_creatures/module/crater_level.cpp
    ${CMAKE_SOURCE_DIR}/worlds/space/space_level.cpp ${CMAKE_SOURCE_DIR}/worlds/space/crater.cpp
    OUTPUT ${OUTPUT_DIR}/tests)
