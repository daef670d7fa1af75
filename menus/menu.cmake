# The main menu, its accordion, submenus, level grid and credits.
target_sources(vt_menus PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/accordion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/submenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_select.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/daily_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/credits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leaderboard_table.cpp)
target_link_libraries(vt_menus PUBLIC vt_game vt_localisation vt_board_view vt_platform_gfx)
vt_program(accordion_demo SOURCES ${CMAKE_CURRENT_LIST_DIR}/accordion_demo.cpp DEPS vt_menus)
