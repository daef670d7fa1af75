if(TARGET vt_generator)
  vt_bench(generator_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/generator_bench.cpp DEPS vt_generator)
endif()
