# vt_platform_gfx: window, input, scene graph, actions, GL resources, atlases, text.
# The desktop backend (SDL2 + OpenGL ES 2.0) lives in window_sdl.cpp with its X11
# helper window_x11.cpp, the browser's (canvas + WebGL 1) in window_html.cpp.
if(EMSCRIPTEN)
  set(VT_WINDOW_BACKEND ${CMAKE_CURRENT_LIST_DIR}/window_html.cpp)
  set(VT_WINDOW_LIBS vt_web_link)
else()
  pkg_check_modules(VT_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(VT_GLES REQUIRED IMPORTED_TARGET glesv2 egl)
  set(VT_WINDOW_BACKEND ${CMAKE_CURRENT_LIST_DIR}/window_sdl.cpp ${CMAKE_CURRENT_LIST_DIR}/window_x11.cpp)
  set(VT_WINDOW_LIBS PkgConfig::VT_SDL2 PkgConfig::VT_GLES)
endif()
vt_library(vt_platform_gfx SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_checks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/context_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quad_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${VT_WINDOW_BACKEND}
  ${CMAKE_CURRENT_LIST_DIR}/render_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_face.cpp
  DEPS vt_platform_core ${VT_WINDOW_LIBS})
target_compile_definitions(vt_platform_gfx PRIVATE GL_GLEXT_PROTOTYPES)
