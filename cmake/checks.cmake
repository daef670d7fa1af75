# Checked builds: sanitizers, fuzz targets and GL error checks.
#
#   -DVT_SANITIZE=ON   every program, tool and test with AddressSanitizer and
#                      UndefinedBehaviorSanitizer; any report fails the program
#   -DVT_FUZZ=ON       the fuzz targets of tests/fuzz (clang only: libFuzzer)
#   -DVT_GL_CHECKS=ON  GL errors reported and fatal after every render pass
#                      (on by default in Debug and sanitizer builds)
#
# Sanitized programs carry their own runtime defaults (cmake/sanitizer_defaults.cpp.in,
# added to every executable of the project by vt_attach_sanitizer_defaults() at the end
# of the top-level CMakeLists.txt):
# the leak suppressions of cmake/lsan.supp for the system's GL driver, which keeps
# allocations of its own to the end of the process, and reports that stop the program.

option(VT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VT_FUZZ "Build the fuzz targets (needs clang's libFuzzer)" OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR VT_SANITIZE)
  set(_vt_gl_checks_default ON)
else()
  set(_vt_gl_checks_default OFF)
endif()
option(VT_GL_CHECKS "Check for GL errors after every render pass" ${_vt_gl_checks_default})

set(VT_SANITIZER_SOURCES)
if(VT_SANITIZE OR VT_FUZZ)
  set(_vt_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  if(VT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      message(FATAL_ERROR "VT_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
    endif()
    # Coverage for the fuzzer in every library; only the fuzz targets link its driver.
    list(APPEND _vt_san -fsanitize=fuzzer-no-link)
  endif()
  add_compile_options(${_vt_san})
  add_link_options(-fsanitize=address,undefined)
  # g++ 12's flow analysis loses track under the sanitizers' instrumentation and reports
  # variables inside the standard library (<regex>, <optional>) as maybe uninitialised.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  # The suppressions travel inside each program, so build steps that run the tools
  # (thumbnails, atlases) and tests need no environment of their own.
  file(READ ${PROJECT_SOURCE_DIR}/cmake/lsan.supp VT_LSAN_SUPPRESSIONS)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp.in
                 ${CMAKE_BINARY_DIR}/generated/sanitizer_defaults.cpp @ONLY)
  set(VT_SANITIZER_SOURCES ${CMAKE_BINARY_DIR}/generated/sanitizer_defaults.cpp)
endif()

if(VT_GL_CHECKS)
  add_compile_definitions(VT_GL_CHECKS=1)
endif()

# Every executable target in `dir` and the folders below it.
function(_vt_executables_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  set(found)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${t})
    endif()
  endforeach()
  foreach(d IN LISTS subdirs)
    _vt_executables_in(${d} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives every program, tool and test the sanitizers' runtime defaults, however it was
# declared.
function(vt_attach_sanitizer_defaults)
  if(NOT VT_SANITIZER_SOURCES)
    return()
  endif()
  _vt_executables_in(${PROJECT_SOURCE_DIR} programs)
  foreach(t IN LISTS programs)
    target_sources(${t} PRIVATE ${VT_SANITIZER_SOURCES})
  endforeach()
endfunction()
