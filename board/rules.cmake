# vt_board: the board record and its rules, the colour supply, the palette, the
# record's file forms and the campaign list. Pure: no window, no GL; runs in tools and tests.
vt_library(vt_board SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/board_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_move.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_picker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_board.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/board_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/campaign.cpp
  DEPS vt_platform_core)
