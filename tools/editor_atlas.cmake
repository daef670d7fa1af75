# The level editor's icons: editor_images/<name>.svg rendered to 45 × 45 PNGs in
# ${VT_DATA_DIR}/editor_images/ and packed into editor_images/editor_sprites.{png,dat}
# (512 × 256, nearest filtering, premultiplied). Every icon keeps its whole frame
# except player_pos, which keeps only its visible middle square.
set(VT_EDITOR_ICONS
  undo backward delete delete_layer dot draw edge_bottom edge_left edge_right edge_top
  erase export fixed forward load new new_layer next_layer nudge_left nudge_right
  place_inside place_outside plain play all_edges redo rotate save scale stop
  transform translate)
find_program(VT_EDITOR_RSVG rsvg-convert REQUIRED)
file(MAKE_DIRECTORY ${VT_DATA_DIR}/editor_images)
set(VT_EDITOR_ICON_PNGS)
foreach(name IN LISTS VT_EDITOR_ICONS ITEMS player_pos)
  set(svg ${PROJECT_SOURCE_DIR}/editor_images/${name}.svg)
  set(png ${VT_DATA_DIR}/editor_images/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${VT_EDITOR_RSVG} --format png --width 45 --height 45 --output ${png} ${svg}
    DEPENDS ${svg}
    VERBATIM)
  list(APPEND VT_EDITOR_ICON_PNGS ${png})
endforeach()
list(POP_BACK VT_EDITOR_ICON_PNGS VT_EDITOR_PLAYER_POS_PNG)
set(VT_EDITOR_ATLAS ${VT_DATA_DIR}/editor_images/editor_sprites.png ${VT_DATA_DIR}/editor_images/editor_sprites.dat)
add_custom_command(OUTPUT ${VT_EDITOR_ATLAS}
  COMMAND pack_atlas --image ${VT_DATA_DIR}/editor_images/editor_sprites.png
          --data ${VT_DATA_DIR}/editor_images/editor_sprites.dat
          --size 512x256 --filter nearest --premultiply
          --prefix editor_images/ --no-trim ${VT_EDITOR_ICON_PNGS}
          --trim ${VT_EDITOR_PLAYER_POS_PNG}
  DEPENDS pack_atlas ${VT_EDITOR_ICON_PNGS} ${VT_EDITOR_PLAYER_POS_PNG}
  COMMENT "Packing the editor's icons"
  VERBATIM)
vt_data(vt_editor_atlas OUTPUTS ${VT_EDITOR_ATLAS})
