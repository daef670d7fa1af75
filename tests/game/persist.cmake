vt_test(game_persist_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/global_state_test.cpp
  ${PROJECT_SOURCE_DIR}/game/build_conf.cpp
  DEPS vt_game vt_localisation_core)
# The maker's name the build was configured with, to compare the game's with.
target_compile_definitions(game_persist_test PRIVATE "VT_TEST_AUTHOR=\"${VT_AUTHOR}\"")
