# The floor program: a bare window with the game's settings that only clears.
vt_program(floor_window SOURCES ${CMAKE_CURRENT_LIST_DIR}/floor_window.cpp DEPS vt_platform_gfx)
set_target_properties(floor_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
