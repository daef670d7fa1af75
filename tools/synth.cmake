# bin/synth renders every sound of the game from code; the build runs it to make
# ${VT_DATA_DIR}/sounds/*.ogg (never committed).
find_package(Threads REQUIRED)
vt_program(synth SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/synth/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth/dsp.h
  ${CMAKE_CURRENT_LIST_DIR}/synth/instruments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth/sfx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth/chords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synth/music.cpp
  DEPS vt_ogg_encode vt_platform_core Threads::Threads)
# The renders are heavy float loops: optimise them even in debug builds.
target_compile_options(synth PRIVATE -O2)

set(VT_SOUND_FILES)
foreach(n RANGE 1 11)
  list(APPEND VT_SOUND_FILES music${n}.ogg)
endforeach()
foreach(n RANGE 1 6)
  list(APPEND VT_SOUND_FILES chord${n}.ogg)
endforeach()
list(APPEND VT_SOUND_FILES windup.ogg unwind.ogg matched.ogg matched2.ogg
  whoosh1.ogg whoosh2.ogg whoosh3.ogg whoosh4.ogg undo.ogg pop.ogg scrollclick.ogg)
list(TRANSFORM VT_SOUND_FILES PREPEND ${VT_DATA_DIR}/sounds/ OUTPUT_VARIABLE VT_SOUND_OUTPUTS)

add_custom_command(OUTPUT ${VT_SOUND_OUTPUTS}
  COMMAND synth ${VT_DATA_DIR}/sounds
  DEPENDS synth
  COMMENT "Rendering the game's sounds"
  VERBATIM)
vt_data(vt_sounds OUTPUTS ${VT_SOUND_OUTPUTS})
