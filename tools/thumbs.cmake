# Level thumbnails: the render function and the pixel-per-tile builder (library),
# bin/level_thumbs (every campaign level to level_thumbs/<name>.png) and
# bin/thumb_preview (one level through the thumbnail camera in the window).
#
# The build runs bin/level_thumbs as target vt_level_thumbs, writing
# ${VT_DATA_DIR}/level_thumbs/<name>.png, again whenever a level file or the
# program changes. It renders off screen, so it needs no display or GPU, and it
# reads and writes no player's save (its record folder lies in the build).
vt_library(vt_tools_thumbs SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbs/thumbgen.cpp
  DEPS vt_game vt_board_view vt_board vt_platform_gfx vt_platform_core)
vt_program(level_thumbs SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbs/level_thumbs_main.cpp DEPS vt_tools_thumbs)
vt_program(thumb_preview SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbs/thumb_preview_main.cpp DEPS vt_tools_thumbs)

file(GLOB VT_LEVEL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.dat)
set(VT_LEVEL_THUMBS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/level_thumbs.stamp)
add_custom_command(OUTPUT ${VT_LEVEL_THUMBS_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_DATA_DIR}/level_thumbs ${CMAKE_BINARY_DIR}/tool-home
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen EGL_PLATFORM=surfaceless
          ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tool-home
          $<TARGET_FILE:level_thumbs>
  COMMAND ${CMAKE_COMMAND} -E touch ${VT_LEVEL_THUMBS_STAMP}
  WORKING_DIRECTORY ${VT_DATA_DIR}
  DEPENDS level_thumbs vt_tiles_data ${VT_LEVEL_FILES}
  COMMENT "Rendering the level thumbnails"
  VERBATIM)
vt_data(vt_level_thumbs OUTPUTS ${VT_LEVEL_THUMBS_STAMP})
