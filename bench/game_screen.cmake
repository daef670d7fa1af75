# The game screen's frame without drawing: an idle frame, and one whole infinite move
# (pick, commit, flip, removal, refill, score, feasibility test and save).
if(TARGET vt_game)
  vt_bench(game_screen_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_screen_bench.cpp DEPS vt_game)
  add_dependencies(game_screen_bench vt_data)
endif()
