# The game screen: modes, the move, outcomes, undo, solution and tutorial.
vt_test(game_levels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/inf_first_test.cpp DEPS vt_game)
# The screen's hand-overs are checked against the real menus.
if(TARGET vt_menus)
  vt_test(game_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/game_screen_test.cpp DEPS vt_menus vt_game vt_platform_gfx)
  add_dependencies(game_screen_test vt_data)
  vt_test(game_record_notice_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/record_notice_test.cpp DEPS vt_menus vt_game vt_platform_gfx)
  add_dependencies(game_record_notice_test vt_data)
endif()
# The infinite game-over panel's layout, in the desktop window and in the phone layout.
if(TARGET vt_menus)
  foreach(_p desktop phone)
    set(_env VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/gameover)
    if(_p STREQUAL phone)
      list(APPEND _env VANTRELLER_PLATFORM=android)
    endif()
    vt_test(game_gameover_layout_${_p}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/gameover_layout_test.cpp
      DEPS vt_menus vt_game vt_platform_gfx ENV ${_env})
    if(_p STREQUAL phone)
      target_compile_definitions(game_gameover_layout_${_p}_test PRIVATE VT_SUITE_SUFFIX=OnPhone)
    endif()
    add_dependencies(game_gameover_layout_${_p}_test vt_data)
  endforeach()
endif()
