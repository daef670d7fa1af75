# The board's view: its pure arithmetic (no window), and the view itself on an
# off-screen window (SDL offscreen video, GL ES 2.0, no multisampling). The render
# tests write their pictures to <build>/render-out/board for a look by eye.
vt_test(board_view_core_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board_view_core_test.cpp
  DEPS vt_board_view_core)

vt_test(board_view_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board_view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_anim_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_render_test.cpp
  DEPS vt_board_view
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/board)
add_dependencies(board_view_test vt_tiles_data)
