# The main menu: building it, a frame of its actions, a frame drawn with the
# Puzzles panel open, an accordion change, and the level grid's scroll step
# (off-screen window; run with SDL_VIDEODRIVER=offscreen).
if(TARGET vt_menus)
  vt_bench(menus_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus_bench.cpp DEPS vt_menus)
  foreach(_d vt_interface_atlases vt_thumbnail_atlas vt_font_atlases vt_tiles_data)
    if(TARGET ${_d})
      add_dependencies(menus_bench ${_d})
    endif()
  endforeach()
endif()
