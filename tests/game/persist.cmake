vt_test(game_persist_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/global_state_test.cpp
  ${PROJECT_SOURCE_DIR}/game/build_conf.cpp
  ${VT_LANGUAGE_LIST_SRC}
  DEPS vt_game ${VT_LANGUAGE_LIST_DEP})
