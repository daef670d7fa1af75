# The Daily panel of the main menu (create_daily_menu in daily_panel.cpp hands over to it).
target_sources(vt_menus PRIVATE ${CMAKE_CURRENT_LIST_DIR}/daily_menu.cpp)
target_link_libraries(vt_menus PUBLIC vt_game vt_generator vt_localisation)
