# The interface atlases (their data is made by tools/atlas.cmake) and the image button.
target_sources(vt_menus PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprite_button.cpp)
target_link_libraries(vt_menus PUBLIC vt_platform_gfx)
