# The source folders a configuration may leave out. Each folder names the folders
# it links to; a subset that leaves out one of them is refused when it is configured,
# with the folder it misses, instead of failing later at the link.
#
# Run on its own it checks a list: cmake -DVT_MODULES="platform;board" -P cmake/modules.cmake
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(VT_ALL_MODULES platform board localisation generator game menus tools content)
set(VT_FOLDER_NEEDS_platform)
set(VT_FOLDER_NEEDS_board platform)
set(VT_FOLDER_NEEDS_localisation platform)
set(VT_FOLDER_NEEDS_generator board)
set(VT_FOLDER_NEEDS_game board localisation generator)
set(VT_FOLDER_NEEDS_menus game)
set(VT_FOLDER_NEEDS_tools game)
# The level checks (tests/content) play the levels with the tools' solver.
set(VT_FOLDER_NEEDS_content tools)

function(vt_check_modules modules)
  list(JOIN VT_ALL_MODULES ", " all)
  if(NOT modules)
    message(FATAL_ERROR "VT_MODULES is empty (the folders: ${all})")
  endif()
  foreach(m IN LISTS modules)
    if(NOT m IN_LIST VT_ALL_MODULES)
      message(FATAL_ERROR "VT_MODULES: there is no folder ${m} (the folders: ${all})")
    endif()
    foreach(n IN LISTS VT_FOLDER_NEEDS_${m})
      if(NOT n IN_LIST modules)
        message(FATAL_ERROR "VT_MODULES: ${m} needs ${n}")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  vt_check_modules("${VT_MODULES}")
endif()
