vt_test(audio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_test.cpp
  DEPS vt_platform_audio vt_ogg_encode)
# The same program with no usable audio driver: the game must run silent.
vt_test(audio_nodevice_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_nodevice_test.cpp
  DEPS vt_platform_audio vt_ogg_encode
  ENV ALSOFT_DRIVERS=no_such_driver)
# Through the device into a WAV file, to measure what the mixer really plays.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/wave_out.conf
  "[general]\ndrivers=wave\n[wave]\nfile=${CMAKE_CURRENT_BINARY_DIR}/wave_out.wav\n")
vt_test(audio_wave_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_wave_test.cpp
  DEPS vt_platform_audio vt_ogg_encode
  ENV ALSOFT_DRIVERS=wave ALSOFT_CONF=${CMAKE_CURRENT_BINARY_DIR}/wave_out.conf
      VT_WAVE_OUT=${CMAKE_CURRENT_BINARY_DIR}/wave_out.wav)
