# One frame of the board view: an 8 x 10 board of three rings with its shadow pass,
# drawn off screen at 1264 x 750 (SDL offscreen video; run with SDL_VIDEODRIVER=offscreen).
if(TARGET vt_board_view)
  vt_bench(board_view_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_view_bench.cpp DEPS vt_board_view)
  add_dependencies(board_view_bench vt_tiles_data)
endif()
