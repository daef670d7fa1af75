# The board's 3D presentation.
#   vt_board_view_core: pure parts (ring mesh arithmetic, program texts, tile sheet),
#                       usable with no display.
#   vt_board_view:      the view on the scene graph, programs, shadow map, textures.
#   gen_tiles:          draws the tile masks and the grain; the build runs it into
#                       ${VT_DATA_DIR}/tiles/ (tiles.png, tiles.dat, bg.png).
vt_library(vt_board_view_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/view/ring_mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/shader_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/tile_sheet.cpp
  DEPS vt_platform_core)

vt_library(vt_board_view SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/view/board_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/board_anim.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/board_highlight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/board_transitions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/shadow_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/tile_textures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/scenery.cpp
  DEPS vt_board_view_core vt_board vt_platform_gfx)

vt_program(gen_tiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/view/gen_tiles_main.cpp DEPS vt_board_view_core)

# A cross build (the browser's) takes its data from a desktop build.
if(NOT CMAKE_CROSSCOMPILING)
  set(VT_TILES_OUT ${VT_DATA_DIR}/tiles/tiles.png ${VT_DATA_DIR}/tiles/tiles.dat ${VT_DATA_DIR}/tiles/bg.png)
  add_custom_command(OUTPUT ${VT_TILES_OUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_DATA_DIR}/tiles
    COMMAND gen_tiles ${VT_DATA_DIR}/tiles
    DEPENDS gen_tiles
    COMMENT "Drawing the tile masks and the grain"
    VERBATIM)
  vt_data(vt_tiles_data OUTPUTS ${VT_TILES_OUT})
  # Whatever uses the view needs the textures built.
  add_dependencies(vt_board_view vt_tiles_data)
endif()

# A window of the sixteen tile colours.
vt_program(dithertest SOURCES ${CMAKE_CURRENT_LIST_DIR}/view/dithertest_main.cpp DEPS vt_board vt_platform_gfx)
