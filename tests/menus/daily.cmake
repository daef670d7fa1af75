# The Daily panel on a headless game window; pictures of the list, the bar and a
# day's grid go to <build>/render-out/daily for a look by eye.
vt_test(menus_daily_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/daily_menu_test.cpp DEPS vt_menus vt_game
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/daily)
foreach(_d vt_interface_atlases vt_thumbnail_atlas vt_tiles_data vt_font_atlases)
  if(TARGET ${_d})
    add_dependencies(menus_daily_test ${_d})
  endif()
endforeach()
