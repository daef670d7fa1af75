# Daily set generation and its thumbnail atlas, on an off-screen window. The atlas
# and a thumbnail are written to <build>/render-out/daily for a look by eye.
vt_test(game_daily_generation_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/daily_generation_test.cpp
  DEPS vt_game
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/daily)
foreach(_d vt_tiles_data vt_thumbnail_atlas)
  if(TARGET ${_d})
    add_dependencies(game_daily_generation_test ${_d})
  endif()
endforeach()
