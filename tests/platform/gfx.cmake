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
# The desktop window on a real X server with no window manager (xvfb-run, 1280 × 720):
# its own program, one X server at a time.
add_executable(platform_x11_window_test ${CMAKE_CURRENT_LIST_DIR}/window_x11_test.cpp)
target_include_directories(platform_x11_window_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_x11_window_test PRIVATE vt_platform_gfx GTest::gtest GTest::gtest_main)
set_target_properties(platform_x11_window_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
vt_warnings(platform_x11_window_test)
set_property(TARGET platform_x11_window_test PROPERTY CROSSCOMPILING_EMULATOR
  ${CMAKE_COMMAND} -E env ${VT_TEST_ENV} SDL_VIDEODRIVER=x11
  xvfb-run -a -s "-screen 0 1280x720x24")
gtest_discover_tests(platform_x11_window_test
  DISCOVERY_MODE PRE_TEST
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  PROPERTIES RESOURCE_LOCK x_server)
