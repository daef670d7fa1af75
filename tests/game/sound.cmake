vt_test(game_sound_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/sound_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/music_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_files_test.cpp
  DEPS vt_game vt_platform_audio)
# The music tests and the file checks read the sounds the build renders.
if(TARGET vt_sounds)
  add_dependencies(game_sound_test vt_sounds)
  target_compile_definitions(game_sound_test PRIVATE VT_HAVE_SOUNDS=1 VT_SYNTH="$<TARGET_FILE:synth>")
endif()
