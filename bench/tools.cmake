# The developer tools: a level thumbnail and an editor click with its save
# (SDL offscreen video; run with SDL_VIDEODRIVER=offscreen).
if(TARGET vt_tools_thumbs AND TARGET vt_tools_editor)
  vt_bench(tools_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp DEPS vt_tools_thumbs vt_tools_editor)
  add_dependencies(tools_bench vt_data)
endif()
