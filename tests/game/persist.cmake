if(TARGET vt_localisation_core)
  set(VT_PERSIST_TEST_LANGS)
  set(VT_PERSIST_TEST_LANG_DEP vt_localisation_core)
else()
  set(VT_PERSIST_TEST_LANGS ${PROJECT_SOURCE_DIR}/localisation/languages.cpp)
  set(VT_PERSIST_TEST_LANG_DEP)
endif()
vt_test(game_persist_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/global_state_test.cpp
  ${PROJECT_SOURCE_DIR}/game/build_conf.cpp
  ${VT_PERSIST_TEST_LANGS}
  DEPS vt_game ${VT_PERSIST_TEST_LANG_DEP})
# The maker's name the build was configured with, to compare the game's with.
target_compile_definitions(game_persist_test PRIVATE "VT_TEST_AUTHOR=\"${VT_AUTHOR}\"")
