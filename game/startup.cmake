# Start-up: the window module and the game program bin/vantreller.
target_sources(vt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/startup.cpp ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp)
target_link_libraries(vt_game PUBLIC vt_platform_gfx)
# The program shows the menus too: it is built when that folder is configured.
if("menus" IN_LIST VT_MODULES)
  vt_program(vantreller SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp DEPS vt_menus vt_game vt_platform_gfx)
  add_dependencies(vantreller vt_data)
endif()
