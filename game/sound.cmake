# Sound effects, music and completion chords.
target_sources(vt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music.cpp)
target_link_libraries(vt_game PUBLIC vt_platform_audio vt_platform_gfx vt_platform_core vt_board)
