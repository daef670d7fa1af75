# vt_platform_audio: sound buffers, voices and streams over OpenAL, Vorbis decoding.
if(EMSCRIPTEN)
  # emscripten's own OpenAL (over Web Audio), linked through vt_web_link.
  set(VT_OPENAL vt_web_link)
else()
  find_package(OpenAL REQUIRED)
  pkg_check_modules(VT_STB REQUIRED stb)
  set(VT_OPENAL OpenAL::OpenAL)
endif()

add_library(vt_stb_vorbis STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_vorbis_impl.c)
target_include_directories(vt_stb_vorbis PUBLIC ${VT_STB_INCLUDE_DIRS})
# Third-party decoder: its own warnings are not ours to fix.
target_compile_options(vt_stb_vorbis PRIVATE -w)
set_target_properties(vt_stb_vorbis PROPERTIES POSITION_INDEPENDENT_CODE ON)

vt_library(vt_platform_audio SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
  DEPS vt_stb_vorbis ${VT_OPENAL})

# Vorbis encoding for the developer tools and tests (never linked into the game).
if(EMSCRIPTEN)
  return()
endif()
pkg_check_modules(VT_VORBISENC REQUIRED vorbisenc vorbis ogg)
vt_library(vt_ogg_encode SOURCES ${CMAKE_CURRENT_LIST_DIR}/ogg_encode.cpp DEPS vt_platform_core ${VT_VORBISENC_LINK_LIBRARIES})
target_include_directories(vt_ogg_encode PUBLIC ${VT_VORBISENC_INCLUDE_DIRS})
