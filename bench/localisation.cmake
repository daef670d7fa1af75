# The cost of a change of language: reading a table and an atlas description.
if(TARGET vt_localisation)
  vt_bench(localisation_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/localisation_bench.cpp DEPS vt_localisation)
  add_dependencies(localisation_bench vt_font_atlases)
endif()
