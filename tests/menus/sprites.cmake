vt_test(menus_sprite_button_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprite_button_test.cpp DEPS vt_menus)
vt_test(menus_sprites_render_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprites_render_test.cpp DEPS vt_menus
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out)
add_dependencies(menus_sprites_render_test vt_interface_atlases vt_thumbnail_atlas)
