# The interface atlases (their data is made by tools/atlas.cmake) and the screens'
# image button: widgets that need nothing but the platform.
target_sources(vt_platform_gfx PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprite_button.cpp)
