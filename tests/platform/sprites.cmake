# The interface atlases and the image button.
vt_test(platform_sprite_button_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprite_button_test.cpp DEPS vt_platform_gfx)
vt_test(platform_sprites_render_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sprites_render_test.cpp DEPS vt_platform_gfx
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out)
# Their data is made by the tools; a build without them finds the atlases missing.
foreach(_d vt_interface_atlases vt_thumbnail_atlas)
  if(TARGET ${_d})
    add_dependencies(platform_sprites_render_test ${_d})
  endif()
endforeach()
