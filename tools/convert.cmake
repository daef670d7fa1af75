# Level records: the upgrade of older forms and the level import program.
vt_library(vt_tools_common SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/convert_level.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_levels.cpp
  DEPS vt_platform_core vt_board)
# The import walks the campaign list and the adventure levels' names.
vt_program(import_levels SOURCES ${CMAKE_CURRENT_LIST_DIR}/import_levels_main.cpp DEPS vt_tools_common vt_board)
