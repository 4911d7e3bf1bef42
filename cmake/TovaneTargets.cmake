# Helpers that give every library, program, test and benchmark of the project the same settings.

# tovane_apply_settings(target [PCH core|gui|test|none])
function(tovane_apply_settings target)
  cmake_parse_arguments(ARG "" "PCH" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${TOVANE_WARNING_FLAGS})
  target_compile_definitions(${target} PRIVATE ${TOVANE_QT_DEFINES})
  if(NOT ARG_PCH)
    set(ARG_PCH core)
  endif()
  if(NOT ARG_PCH STREQUAL "none")
    # A precompiled header is only valid with the same defines, so the target takes the
    # header's libraries (and with them their QT_*_LIB defines).
    target_link_libraries(${target} PRIVATE tovane_pch_${ARG_PCH})
    target_precompile_headers(${target} REUSE_FROM tovane_pch_${ARG_PCH})
  endif()
endfunction()

# Collects a module's sources. Globbing keeps parallel work on one module from colliding
# in its CMakeLists; CONFIGURE_DEPENDS re-globs when files come or go.
function(tovane_glob_sources out dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${dir}/*.cpp" "${dir}/*.h")
  set(${out} ${_sources} PARENT_SCOPE)
endfunction()

# tovane_add_module(name [PCH kind] [DIR dir] PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One library per folder under src/; its public headers are included as <name/Header.h>.
function(tovane_add_module name)
  cmake_parse_arguments(ARG "" "PCH;DIR" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  tovane_glob_sources(_sources "${ARG_DIR}")
  add_library(tovane_${name} STATIC ${_sources})
  add_library(tovane::${name} ALIAS tovane_${name})
  target_include_directories(tovane_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tovane_${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  tovane_apply_settings(tovane_${name} PCH ${ARG_PCH})
  if(TOVANE_UNITY)
    set_target_properties(tovane_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 12)
  endif()
endfunction()

# tovane_add_tests(module [PCH kind] [LABEL label] LIBS ...)
# One test program per module folder under tests/, every case in its own process,
# labelled with the module's name, or with LABEL when several folders share one label.
function(tovane_add_tests module)
  cmake_parse_arguments(ARG "" "PCH;LABEL" "LIBS" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH test)
  endif()
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${module})
  endif()
  tovane_glob_sources(_sources "${CMAKE_CURRENT_SOURCE_DIR}")
  set(_target test_${module})
  add_executable(${_target} ${_sources})
  target_link_libraries(${_target} PRIVATE tovane::testsupport ${ARG_LIBS})
  tovane_apply_settings(${_target} PCH ${ARG_PCH})
  target_compile_definitions(${_target} PRIVATE
    TOVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TOVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(TOVANE_UNITY)
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  gtest_discover_tests(${_target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${ARG_LABEL}
      TIMEOUT 120
      ENVIRONMENT "${TOVANE_TEST_ENVIRONMENT}")
endfunction()

# tovane_add_benchmark(name SOURCES ... LIBS ...)
function(tovane_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  tovane_apply_settings(bench_${name} PCH core)
endfunction()
