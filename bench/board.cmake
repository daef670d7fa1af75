if(TARGET vt_board)
  vt_bench(board_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/board_bench.cpp DEPS vt_board)
endif()
