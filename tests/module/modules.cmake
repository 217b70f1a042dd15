# The test level in each of the framework's forms.
set(TEST_LEVEL_SOURCE ${CMAKE_SOURCE_DIR}/tests/module/test_level.cpp)
add_level_module(TESTLEVEL SOURCES ${TEST_LEVEL_SOURCE} OUTPUT ${OUTPUT_DIR}/tests)
