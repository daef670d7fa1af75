vt_test(audio_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_test.cpp
  DEPS vt_platform_audio vt_ogg_encode)
# The same program with no usable audio driver: the game must run silent.
vt_test(audio_nodevice_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio_nodevice_test.cpp
  DEPS vt_platform_audio vt_ogg_encode
  ENV ALSOFT_DRIVERS=no_such_driver)
