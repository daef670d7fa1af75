# The Daily panel on a headless game window; pictures of the list, the bar and a
# day's grid go to <build>/render-out/daily for a look by eye.
vt_test(menus_daily_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/daily_menu_test.cpp DEPS vt_menus vt_game
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/daily)
# Texts of every language as the screens draw them; the date lines go to
# <build>/render-out/texts.
vt_test(menus_texts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/localised_texts_test.cpp DEPS vt_menus vt_game
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/texts)
foreach(_t menus_daily_test menus_texts_test)
  foreach(_d vt_interface_atlases vt_thumbnail_atlas vt_tiles_data vt_font_atlases)
    if(TARGET ${_d})
      add_dependencies(${_t} ${_d})
    endif()
  endforeach()
endforeach()
