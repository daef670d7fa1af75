# bin/trailer_reel REEL [LEVEL...]: the trailer reels.
vt_library(vt_tools_reels SOURCES ${CMAKE_CURRENT_LIST_DIR}/reels/reels.cpp
  DEPS vt_game vt_board_view vt_localisation vt_platform_gfx vt_platform_core)
vt_program(trailer_reel SOURCES ${CMAKE_CURRENT_LIST_DIR}/reels/trailer_reel_main.cpp DEPS vt_tools_reels)
add_dependencies(trailer_reel vt_data)
