# The tests write a few pictures to <build>/render-out/editor for a look by eye.
vt_test(tools_editor_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/editor_test.cpp DEPS vt_tools_editor
  ENV VT_RENDER_OUT=${CMAKE_BINARY_DIR}/render-out/editor)
add_dependencies(tools_editor_test vt_data)
# The program's command line: help and an unknown option answer before any window opens.
add_test(NAME Editor.CommandLineHelpAndUnknownOption
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_command_line.sh $<TARGET_FILE:level_editor>)
