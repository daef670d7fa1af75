vt_test(platform_png_fast_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/png_fast_test.cpp DEPS vt_platform_core)
