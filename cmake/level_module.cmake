# add_level_module(NAME SOURCES src... [DEFINES def...] [OUTPUT dir] [NO_FRAMEWORK])
# Builds one level module from the framework and the given sources
# (NO_FRAMEWORK: from the given sources alone, for test modules). The Linux
# build is an i386 shared object with no NEEDED entries and one exported
# symbol; the Windows build a PE32 DLL that imports nothing, exports only
# LevelHook and enters at LevelModuleEntry; it carries no symbols and no
# debug information (stripped when it is linked).
file(GLOB FRAMEWORK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/framework/*.cpp)

set(MODULE_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-stack-protector
    -fno-asynchronous-unwind-tables -fvisibility=hidden -fno-common)

function(add_level_module NAME)
  cmake_parse_arguments(ARG "NO_FRAMEWORK" "OUTPUT" "SOURCES;DEFINES" ${ARGN})
  if(NOT ARG_OUTPUT)
    set(ARG_OUTPUT ${OUTPUT_DIR})
  endif()
  if(ARG_NO_FRAMEWORK)
    add_library(${NAME} SHARED ${ARG_SOURCES})
  else()
    add_library(${NAME} SHARED ${FRAMEWORK_SOURCES} ${ARG_SOURCES})
  endif()
  target_include_directories(${NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${NAME} PRIVATE ${ARG_DEFINES})
  target_compile_options(${NAME} PRIVATE ${WARNINGS} ${MODULE_FLAGS})
  set_target_properties(${NAME} PROPERTIES PREFIX "" OUTPUT_NAME ${NAME}
      LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT} RUNTIME_OUTPUT_DIRECTORY ${ARG_OUTPUT})
  if(PLATFORM STREQUAL "windows")
    set_target_properties(${NAME} PROPERTIES SUFFIX ".dll")
    target_link_options(${NAME} PRIVATE -nostdlib -nostartfiles
        -Wl,--entry,_LevelModuleEntry@12 -Wl,--exclude-all-symbols
        -Wl,--enable-stdcall-fixup -Wl,--no-insert-timestamp -Wl,--strip-all)
    target_link_libraries(${NAME} PRIVATE gcc)
    target_compile_definitions(${NAME} PRIVATE LEVEL_FREESTANDING=1)
  elseif(SANITIZE)
    target_compile_options(${NAME} PRIVATE ${SANITIZER_FLAGS})
    target_link_options(${NAME} PRIVATE ${SANITIZER_FLAGS}
        -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/exports.map)
  else()
    target_link_options(${NAME} PRIVATE -nostdlib -Wl,--no-undefined -Wl,-z,noexecstack
        -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/exports.map)
    target_link_libraries(${NAME} PRIVATE gcc)
    target_compile_definitions(${NAME} PRIVATE LEVEL_FREESTANDING=1)
  endif()
endfunction()
