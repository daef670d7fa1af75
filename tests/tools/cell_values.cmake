vt_test(tools_cell_values_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cell_values_test.cpp DEPS vt_tools_report vt_game)
target_compile_definitions(tools_cell_values_test PRIVATE VT_BIN_DIR="${VT_BIN_DIR}")
add_dependencies(tools_cell_values_test cell_values)
