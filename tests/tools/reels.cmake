# The tests write a picture of each reel to <build>/render-out/reels for a look by eye.
vt_test(tools_reels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/reels_test.cpp DEPS vt_tools_reels
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/reels)
add_dependencies(tools_reels_test vt_data)
