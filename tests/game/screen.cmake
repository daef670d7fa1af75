# The game screen: modes, the move, outcomes, undo, solution and tutorial.
vt_test(game_levels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inf_first_test.cpp DEPS vt_game)
# The screen's hand-overs are checked against the real menus.
if(TARGET vt_menus)
  vt_test(game_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_screen_test.cpp DEPS vt_menus vt_game vt_platform_gfx)
  add_dependencies(game_screen_test vt_data)
  vt_test(game_record_notice_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/record_notice_test.cpp DEPS vt_menus vt_game vt_platform_gfx)
  add_dependencies(game_record_notice_test vt_data)
endif()
