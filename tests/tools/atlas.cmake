vt_test(tools_atlas_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/atlas_test.cpp DEPS vt_platform_core)
target_compile_definitions(tools_atlas_test PRIVATE VT_PACK_ATLAS="$<TARGET_FILE:pack_atlas>")
add_dependencies(tools_atlas_test pack_atlas vt_interface_atlases vt_thumbnail_atlas)
