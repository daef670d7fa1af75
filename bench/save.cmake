# Saving the persistent record, and the level data file form.
if(TARGET vt_game)
  vt_bench(save_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp DEPS vt_game)
endif()
