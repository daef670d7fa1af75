# Pure parts of the graphics platform (no window).
vt_test(platform_gfx_logic_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/actions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atlas_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  DEPS vt_platform_gfx)
# Off-screen render tests (SDL offscreen video, GL ES 2.0, no multisampling).
vt_test(platform_render_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/render_test.cpp
  DEPS vt_platform_gfx
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out)
# A demo program for looking at the platform by eye (bin/gfx_demo).
vt_program(gfx_demo SOURCES ${CMAKE_CURRENT_LIST_DIR}/gfx_demo.cpp DEPS vt_platform_gfx)
