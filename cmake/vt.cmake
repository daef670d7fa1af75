# Shared helpers for declaring the project's targets.
#
#   vt_library(name SOURCES ... [DEPS ...])      static library, headers beside sources
#   vt_program(name SOURCES ... [DEPS ...])      executable, placed in ${VT_BIN_DIR}
#   vt_test(name SOURCES ... [DEPS ...] [ENV k=v ...])   GoogleTest program, cases registered with CTest
#   vt_bench(name SOURCES ... [DEPS ...])        Google Benchmark program (never run by CTest)
#   vt_data(name OUTPUTS ... )                    hooks generated data into the `vt_data` target
#
# Every include is written from the project root: #include "board/board_state.h".
# Runtime data lives in two roots: the generated data of the build (VT_DATA_DIR =
# <build>/data, mirroring the source folders) and the committed source tree. The programs
# find the data folder beside themselves (platform/data_files.h); the data folder names
# the source tree in its source-root.txt, so no path is built into a program. Only the
# tests, which never leave the build, know both paths at compile time (vt_build_paths).

find_package(PkgConfig REQUIRED)

# The browser build (emcmake) compiles the game alone; its data comes from a desktop build.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web.cmake)
endif()

set(VT_DATA_DIR ${CMAKE_BINARY_DIR}/data)
set(VT_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${VT_DATA_DIR})
file(CONFIGURE OUTPUT ${VT_DATA_DIR}/source-root.txt CONTENT "${PROJECT_SOURCE_DIR}\n")

add_library(vt_build_paths INTERFACE)
target_compile_definitions(vt_build_paths INTERFACE
  VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VT_DATA_DIR="${VT_DATA_DIR}")

# The game's version, from project(VERSION) and nowhere else (game/version.h).
add_library(vt_version INTERFACE)
target_compile_definitions(vt_version INTERFACE VT_VERSION="${PROJECT_VERSION}")

add_custom_target(vt_data ALL)

function(vt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers)
  # g++ 12 at -O3 reports overlapping copies inside std::string's own concatenation
  # (a known false alarm of that release); it would fail every Release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(vt_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  vt_warnings(${name})
endfunction()

function(vt_program name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VT_BIN_DIR})
  vt_warnings(${name})
  set_property(GLOBAL APPEND PROPERTY VT_PROGRAMS ${name})
endfunction()

# The headless environment every test runs in: no display, no sound card,
# saves in a scratch folder of the build, frames of a fixed 1/60 s whatever the load.
set(VT_TEST_ENV
  VT_FIXED_STEP=1
  SDL_VIDEODRIVER=offscreen
  EGL_PLATFORM=surfaceless
  ALSOFT_DRIVERS=null
  SDL_AUDIODRIVER=dummy
  XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home
  LP_NUM_THREADS=2)

if(VT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
function(vt_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;ENV" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vt_build_paths GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  vt_warnings(${name})
  include(GoogleTest)
  # The test environment goes on the command line through `cmake -E env`: a
  # list-valued ENVIRONMENT property does not survive test discovery (every
  # variable after the first would be read as a property name of its own).
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${VT_TEST_ENV} ${A_ENV})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

find_package(benchmark QUIET)
function(vt_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT benchmark_FOUND OR TARGET ${name})
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  vt_warnings(${name})
endfunction()

# Generated data: a custom target built with ALL that the umbrella `vt_data` waits for.
function(vt_data name)
  cmake_parse_arguments(A "" "" "OUTPUTS" ${ARGN})
  add_custom_target(${name} ALL DEPENDS ${A_OUTPUTS})
  add_dependencies(vt_data ${name})
endfunction()

# A folder whose targets several people extend keeps one `<topic>.cmake` part per
# topic; its CMakeLists.txt calls vt_include_parts() to take them all in order.
macro(vt_include_parts)
  file(GLOB _vt_parts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _vt_parts)
  foreach(_p IN LISTS _vt_parts)
    include(${_p})
  endforeach()
endmacro()
