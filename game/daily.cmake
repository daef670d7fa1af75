# Daily sets: the generation of a day's puzzles and its thumbnail atlas.
target_sources(vt_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/daily_generation.cpp)
target_link_libraries(vt_game PUBLIC vt_generator vt_board_view vt_platform_gfx)
