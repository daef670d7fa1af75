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
# What the view keeps for the whole run (programs, the shadow map, the tile textures)
# is made again for a second window: a few render cases run twice in one process,
# their fixture's window closed and opened again in between.
add_test(NAME BoardView.RenderCasesPassInASecondWindow
  COMMAND ${CMAKE_COMMAND} -E env ${VT_TEST_ENV} VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/board-again
    $<TARGET_FILE:board_view_test> --gtest_repeat=2
    --gtest_filter=BoardView.ClearedShadowMapLightsEverything:BoardView.ProgramsDrawTheirPalettes:BoardView.RendersABoardAtRest
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
