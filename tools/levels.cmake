# The level designer: the exhaustive solver (shared with the level checker), reverse
# play and the campaign's designs; bin/design_levels writes content/<NAME>.dat.
vt_library(vt_level_solver SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/levels/solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/block_bound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/record.cpp
  DEPS vt_platform_core vt_board)
# The designs themselves, one per level in order of play (the level checks read them).
vt_library(vt_level_designs SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_dot_rings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_two_colour_tiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_inner_rings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_fixed_dots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_fixed_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_fixed_chains.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_deep_rings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designs_finale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/grid.cpp
  DEPS vt_level_solver vt_board vt_platform_core)
vt_program(design_levels SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/levels/design_levels_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/levels/designer.cpp
  DEPS vt_level_designs vt_level_solver)
# The solver's searches are long loops over boards: optimise them in every build.
target_compile_options(vt_level_solver PRIVATE -O2)
target_compile_options(vt_level_designs PRIVATE -O2)
target_compile_options(design_levels PRIVATE -O2)
