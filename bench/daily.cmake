# The frames of a day's set generation: puzzle steps, thumbnails, read-back, PNG and
# base64 (off-screen window; run with SDL_VIDEODRIVER=offscreen).
if(TARGET vt_game AND TARGET vt_board_view)
  vt_bench(daily_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/daily_bench.cpp DEPS vt_game)
  foreach(_d vt_tiles_data vt_thumbnail_atlas)
    if(TARGET ${_d})
      add_dependencies(daily_bench ${_d})
    endif()
  endforeach()
endif()
