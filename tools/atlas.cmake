# bin/pack_atlas packs PNG images into one atlas image plus its description. The
# build renders the interface art from its SVG sources (images/, lang_images/) and
# packs the interface atlases into ${VT_DATA_DIR}:
#   images/sprites.{dat,png}            the interface images
#   lang_images/lang_sprites.{dat,png}  the language tiles
#   images/thumbnails.{dat,png}         the level pictures of level_thumbs/ and the
#                                       completion overlay (packed on every build:
#                                       the pictures come and go with their renderer)
# The single rendered PNGs stay beside the atlases (straight alpha).
vt_program(pack_atlas SOURCES ${CMAKE_CURRENT_LIST_DIR}/pack_atlas.cpp DEPS vt_platform_core)
pkg_check_modules(VT_ATLAS_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(pack_atlas PRIVATE PkgConfig::VT_ATLAS_STB)

find_program(VT_RSVG_CONVERT rsvg-convert REQUIRED)

set(VT_SPRITE_NAMES
  ostrel_logo hand match_rect menu_shadow_corner menu_shadow_edge slash title
  ui_back ui_menu ui_new_daily ui_play ui_reset ui_stop ui_tick ui_tickbox ui_undo
  locked ui_adventure_mode ui_daily_mode ui_exit ui_hl ui_inf_mode ui_up_arrow)
set(VT_LANG_TILE_NAMES
  back en en-GB de nl fr es pt-PT pt-BR it el ru zh-Hans zh-Hant ja ko)

# Renders <folder>/<name>.svg of the source tree to ${VT_DATA_DIR}/<folder>/<name>.png;
# the SVG's own width and height give the canvas.
function(vt_render_svgs folder out_var)
  set(pngs)
  file(MAKE_DIRECTORY ${VT_DATA_DIR}/${folder})
  foreach(name IN LISTS ARGN)
    set(svg ${PROJECT_SOURCE_DIR}/${folder}/${name}.svg)
    set(png ${VT_DATA_DIR}/${folder}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${VT_RSVG_CONVERT} --format png --output ${png} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()

vt_render_svgs(images VT_SPRITE_PNGS ${VT_SPRITE_NAMES})
vt_render_svgs(lang_images VT_LANG_PNGS ${VT_LANG_TILE_NAMES})
vt_render_svgs(images VT_COMPLETE_PNG complete)

add_custom_command(
  OUTPUT ${VT_DATA_DIR}/images/sprites.png ${VT_DATA_DIR}/images/sprites.dat
  COMMAND pack_atlas --image ${VT_DATA_DIR}/images/sprites.png --data ${VT_DATA_DIR}/images/sprites.dat
          --size 1024x1024 --premultiply --prefix images/ ${VT_SPRITE_PNGS}
  DEPENDS pack_atlas ${VT_SPRITE_PNGS}
  COMMENT "Packing the interface atlas"
  VERBATIM)
add_custom_command(
  OUTPUT ${VT_DATA_DIR}/lang_images/lang_sprites.png ${VT_DATA_DIR}/lang_images/lang_sprites.dat
  COMMAND pack_atlas --image ${VT_DATA_DIR}/lang_images/lang_sprites.png
          --data ${VT_DATA_DIR}/lang_images/lang_sprites.dat
          --size 1024x512 --premultiply --prefix lang_images/ ${VT_LANG_PNGS}
  DEPENDS pack_atlas ${VT_LANG_PNGS}
  COMMENT "Packing the language atlas"
  VERBATIM)
vt_data(vt_interface_atlases OUTPUTS
  ${VT_DATA_DIR}/images/sprites.png ${VT_DATA_DIR}/images/sprites.dat
  ${VT_DATA_DIR}/lang_images/lang_sprites.png ${VT_DATA_DIR}/lang_images/lang_sprites.dat)

# The level pictures are made by the thumbnail renderer (target vt_level_thumbs,
# writing ${VT_DATA_DIR}/level_thumbs/<level>.png). Whatever pictures exist are
# packed, none at all included; the step runs on every build and leaves the atlas
# untouched when nothing changed.
file(MAKE_DIRECTORY ${VT_DATA_DIR}/level_thumbs)
add_custom_target(vt_thumbnail_atlas ALL
  COMMAND pack_atlas --image ${VT_DATA_DIR}/images/thumbnails.png --data ${VT_DATA_DIR}/images/thumbnails.dat
          --square --premultiply --keep-unchanged
          --no-trim --prefix level_thumbs/ --dir ${VT_DATA_DIR}/level_thumbs
          --prefix images/ ${VT_COMPLETE_PNG}
  DEPENDS pack_atlas ${VT_COMPLETE_PNG}
  BYPRODUCTS ${VT_DATA_DIR}/images/thumbnails.png ${VT_DATA_DIR}/images/thumbnails.dat
  COMMENT "Packing the level-picture atlas"
  VERBATIM)
add_dependencies(vt_data vt_thumbnail_atlas)

# The renderer's folder may be configured after this one: look for it at the end.
function(vt_thumbnail_atlas_after_renderer)
  if(TARGET vt_level_thumbs)
    add_dependencies(vt_thumbnail_atlas vt_level_thumbs)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL vt_thumbnail_atlas_after_renderer)
