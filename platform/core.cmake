vt_library(vt_platform_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/random.cpp
  DEPS vt_build_paths)
