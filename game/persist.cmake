# The persistent record, the platform flag and the build configuration record.
target_sources(vt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/global_state.cpp)
target_link_libraries(vt_game PUBLIC vt_platform_core vt_board vt_generator vt_version)

# Build settings of the configuration record the packager reads.
set(VT_AUTHOR "Vantreller developers" CACHE STRING "The maker's name in the build configuration")
set(VT_APPID "org.example.vantreller" CACHE STRING "The app's reverse-domain identifier")
# The maker's name in the game itself (the title's by-line, the credits).
target_sources(vt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/maker_name.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/maker_name.cpp PROPERTIES
  COMPILE_DEFINITIONS "VT_AUTHOR_NAME=\"${VT_AUTHOR}\"")

# The language list comes from the localisation core.
vt_program(write_build_conf SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/write_build_conf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/build_conf.cpp
  DEPS vt_platform_core vt_version vt_localisation_core)
if(NOT CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT ${VT_DATA_DIR}/assets/conf.dat
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_DATA_DIR}/assets
    COMMAND write_build_conf ${VT_AUTHOR} ${VT_APPID} ${VT_DATA_DIR}/assets/conf.dat
    DEPENDS write_build_conf
    COMMENT "Writing the build configuration record"
    VERBATIM)
  vt_data(vt_build_conf OUTPUTS ${VT_DATA_DIR}/assets/conf.dat)
endif()
