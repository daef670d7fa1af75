vt_test(menus_menu_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp DEPS vt_menus)
# The same cases in the phone layout (five items, a taller window).
vt_test(menus_menu_phone_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp DEPS vt_menus
  ENV VANTRELLER_PLATFORM=android)
foreach(_t menus_menu_test menus_menu_phone_test)
  foreach(_d vt_interface_atlases vt_thumbnail_atlas vt_font_atlases vt_tiles_data)
    if(TARGET ${_d})
      add_dependencies(${_t} ${_d})
    endif()
  endforeach()
endforeach()
