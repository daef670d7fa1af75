vt_test(tools_thumbs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbs_test.cpp DEPS vt_tools_thumbs)
target_compile_definitions(tools_thumbs_test PRIVATE VT_BIN_DIR="${VT_BIN_DIR}")
add_dependencies(tools_thumbs_test level_thumbs)
