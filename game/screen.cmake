# The game screen: level lists, modes, the screen and its update, the store layer.
target_sources(vt_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/levels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outcomes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/solution_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/game_modules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leaderboards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_notice_view.cpp)
target_link_libraries(vt_game PUBLIC vt_board_view vt_generator vt_localisation vt_platform_gfx)
