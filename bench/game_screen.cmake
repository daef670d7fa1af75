# The game screen's frames, drawn and finished, beside the floor's: an idle frame, a
# frame of a flip and removal, one whole infinite move (pick, commit, flip, removal,
# refill, score, feasibility test and save) and a long session's memory.
if(TARGET vt_game)
  vt_bench(game_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_screen_bench.cpp DEPS vt_game)
  add_dependencies(game_screen_bench vt_data)
endif()
