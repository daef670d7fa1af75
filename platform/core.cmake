# vt_platform_core: the pure part of the platform (no window, no sound): random
# numbers, data values and their text form, data-file lookup, saved records,
# base64, PNG and the clock. Saves are written on a thread of their own unless
# VT_SYNC_SAVES is on (builds without threads write them at once).
vt_library(vt_platform_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base64.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/locale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quit_signals.cpp)
if(NOT EMSCRIPTEN)
  pkg_check_modules(VT_CORE_STB REQUIRED IMPORTED_TARGET stb)
  target_link_libraries(vt_platform_core PRIVATE PkgConfig::VT_CORE_STB)
endif()
# The browser build has no threads: its saves are written at once.
if(EMSCRIPTEN)
  set(VT_SYNC_SAVES_DEFAULT ON)
else()
  set(VT_SYNC_SAVES_DEFAULT OFF)
endif()
option(VT_SYNC_SAVES "Write saved records on the frame thread (builds without threads)" ${VT_SYNC_SAVES_DEFAULT})
if(VT_SYNC_SAVES)
  target_compile_definitions(vt_platform_core PRIVATE VT_SYNC_SAVES=1)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(vt_platform_core PUBLIC Threads::Threads)
endif()
