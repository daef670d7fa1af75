# bin/cell_values: the cell-value report over the campaign's level data files.
vt_library(vt_tools_report SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/cell_values.cpp DEPS vt_platform_core)
vt_program(cell_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/report/cell_values_main.cpp DEPS vt_tools_report vt_board)
