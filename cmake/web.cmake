# The browser build, configured by scripts/build-web through emcmake. Debian's
# emscripten has no ports: the header-only libraries come from the system's
# include folder through a private folder of links (adding /usr/include itself
# would pull the host's C library headers in), WebGL, OpenAL and the browser's
# storage come with emscripten itself.
set(VT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VT_WEB_INCLUDE})
foreach(lib nlohmann glm stb)
  if(NOT EXISTS /usr/include/${lib})
    message(FATAL_ERROR "the browser build needs /usr/include/${lib} (scripts/install-deps)")
  endif()
  if(NOT EXISTS ${VT_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${VT_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${VT_WEB_INCLUDE} ${VT_WEB_INCLUDE}/stb)

# Records that fail to read are reported through exceptions inside the readers.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# What the page's program needs of the runtime; linked into every program of the build.
add_library(vt_web_link INTERFACE)
target_link_options(vt_web_link INTERFACE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency,ccall]
  -lidbfs.js -lopenal)
