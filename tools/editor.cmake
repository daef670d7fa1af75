# The level editor: its store and life cycle, the editing screen, the icon atlas
# module (library vt_tools_editor) and the program bin/level_editor [LEVEL].
vt_library(vt_tools_editor SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/editor/editor_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/editor_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor/editor_sprites.cpp
  DEPS vt_tools_common vt_game vt_board_view vt_board vt_platform_gfx vt_platform_core)
add_dependencies(vt_tools_editor vt_editor_atlas)
vt_program(level_editor SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor/level_editor_main.cpp DEPS vt_tools_editor)
add_dependencies(level_editor vt_data)
