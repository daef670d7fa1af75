vt_test(tools_convert_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/convert_level_test.cpp
  DEPS vt_tools_common)
target_compile_definitions(tools_convert_test PRIVATE VT_BIN_DIR="${VT_BIN_DIR}")
add_dependencies(tools_convert_test import_levels)
