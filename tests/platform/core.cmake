vt_test(platform_core_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/random_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_files_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/storage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quit_signals_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_writer_test.cpp
  DEPS vt_platform_core)
