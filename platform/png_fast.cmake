# The quick PNG writer for images made while the game runs.
target_sources(vt_platform_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/png_fast.cpp)
