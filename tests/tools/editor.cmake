vt_test(tools_editor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_test.cpp DEPS vt_tools_editor)
add_dependencies(tools_editor_test vt_data)
