vt_test(board_rules_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/board_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/board_move_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/color_supply_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/board_io_test.cpp
  DEPS vt_board)
