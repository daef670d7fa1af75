# Runs the game program, which is built with the menus.
if(TARGET vantreller)
vt_test(game_startup_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp DEPS vt_game vt_platform_gfx)
target_compile_definitions(game_startup_test PRIVATE VT_GAME_BINARY="$<TARGET_FILE:vantreller>")
add_dependencies(game_startup_test vantreller)
endif()
