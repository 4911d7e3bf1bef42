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

# tovane_add_program_plugin(name SOURCES ... LIBS ...)
# A plugin the program loads when a feature is first used, so its Qt libraries stay out of the
# start. It links Qt alone: the project's libraries are static, and a second copy of their
# process-wide state inside the plugin would be a second logger, dispatch layer and so on. Built
# into lib/tovane of the build tree (TOVANE_PLUGIN_DIR), beside the program's bin folder when
# installed; the program adds that folder to its library paths.
function(tovane_add_program_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${TOVANE_WARNING_FLAGS})
  target_compile_definitions(${name} PRIVATE ${TOVANE_QT_DEFINES})
  # An unresolved symbol would otherwise show only when the plugin is loaded. Clang leaves the
  # sanitizers' runtime to the program that loads a sanitized library, so there the check cannot hold.
  if(NOT (TOVANE_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib/tovane")
  set(TOVANE_PLUGIN_DIR "${CMAKE_BINARY_DIR}/lib/tovane" CACHE INTERNAL "Where the build puts the program's plugins")
  install(TARGETS ${name} LIBRARY DESTINATION lib/tovane)
endfunction()

# tovane_add_module(name [PCH kind] [DIR dir] PUBLIC_LIBS ... PRIVATE_LIBS ...)
# One library per folder under src/; its public headers are included as <name/Header.h>.
function(tovane_add_module name)
  cmake_parse_arguments(ARG "" "PCH;DIR" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  tovane_glob_sources(_sources "${ARG_DIR}")
  # A sub-folder with a CMakeLists.txt of its own is a library of its own (src/user/core inside
  # src/user): its sources are not this module's.
  file(GLOB_RECURSE _nested CONFIGURE_DEPENDS "${ARG_DIR}/*/CMakeLists.txt")
  foreach(_lists IN LISTS _nested)
    get_filename_component(_folder "${_lists}" DIRECTORY)
    foreach(_source IN LISTS _sources)
      string(FIND "${_source}" "${_folder}/" _at)
      if(_at EQUAL 0)
        list(REMOVE_ITEM _sources "${_source}")
      endif()
    endforeach()
  endforeach()
  add_library(tovane_${name} STATIC ${_sources})
  add_library(tovane::${name} ALIAS tovane_${name})
  target_include_directories(tovane_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tovane_${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  tovane_apply_settings(tovane_${name} PCH ${ARG_PCH})
  if(TOVANE_UNITY)
    # Large batches: every source emits its own copy of the inline code it uses, so fewer,
    # larger units compile faster: the twenty libraries of more than 24 sources took 740 CPU-s
    # in batches of 24 and take 634 in batches of 48, a unit's peak then 1.3 GB. A Release
    # build, whose memory counts, keeps batches of 24: from larger units its code lies spread
    # over more pages, and with every tab opened 0.6 MB more of it stays resident.
    if(CMAKE_BUILD_TYPE STREQUAL "Release")
      set(_batch 24)
    else()
      set(_batch 48)
    endif()
    set_target_properties(tovane_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_batch})
  endif()
endfunction()

# tovane_add_tests(module [LABEL label] LIBS ... [CASE_PER_PROCESS suite ...])
# One test program per module folder under tests/, every suite in its own process,
# labelled with the module's name, or with LABEL when several folders share one label.
# CASE_PER_PROCESS names the suites whose cases need a fresh process each (they set up
# process-wide state that cannot be undone between cases). The cases of any other suite share a
# process: its fixture puts back the user, the request managers and the databases it sets up, and
# a suite on the stand-in backend finds the process's backend put back to its seed between cases,
# on the same ports, so that hosts read once still hold (tests/support/testbackend).
function(tovane_add_tests module)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS;CASE_PER_PROCESS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL ${module})
  endif()
  tovane_glob_sources(_sources "${CMAKE_CURRENT_SOURCE_DIR}")
  set(_target test_${module})
  add_executable(${_target} ${_sources})
  target_link_libraries(${_target} PRIVATE tovane::testsupport ${ARG_LIBS})
  # The test header serves every test program.
  tovane_apply_settings(${_target} PCH test)
  target_compile_definitions(${_target} PRIVATE
    TOVANE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    TOVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(TOVANE_UNITY)
    # The test code compiles without optimisation, so each unit emits its own copy of every
    # inline function it uses: one batch of 32 costs 13 % less CPU than two of 16, and each
    # unit also pays some 3.5 CPU-seconds to load the test precompiled header. Batches of 48
    # would cost a fifth less again, but a unit then peaks at 3.3 GB rather than 2.3, too much
    # for a build running one unit a core on a machine of 2 GB a core.
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 32)
  endif()
  tovane_add_test_suites(${_target} LABELS ${ARG_LABEL} TIMEOUT 600
                         CASE_PER_PROCESS ${ARG_CASE_PER_PROCESS})
endfunction()

# tovane_add_test_suites(target LABELS ... TIMEOUT seconds [CASE_PER_PROCESS suite ...])
# Adds one test per suite of a test program (one per case for the suites named), found when
# ctest starts (after the build), as cmake/TovaneTestSuites.cmake describes; the listing is
# cached until the program changes.
function(tovane_add_test_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;CASE_PER_PROCESS" ${ARGN})
  set(_suites_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(_include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  file(GENERATE OUTPUT "${_include_file}" CONTENT "\
set(_program [==[$<TARGET_FILE:${target}>]==])
if(NOT EXISTS \"\${_program}\")
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS [==[${_suites_file}]==] OR \"\${_program}\" IS_NEWER_THAN [==[${_suites_file}]==]
   OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN [==[${_suites_file}]==]
   OR [==[${PROJECT_SOURCE_DIR}/cmake/TovaneTestSuites.cmake]==] IS_NEWER_THAN [==[${_suites_file}]==])
  set(TEST_EXECUTABLE \"\${_program}\")
  set(TEST_WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(TEST_LABELS [==[${ARG_LABELS}]==])
  set(TEST_TIMEOUT ${ARG_TIMEOUT})
  set(TEST_ENVIRONMENT [==[${TOVANE_TEST_ENVIRONMENT}]==])
  set(TEST_CASE_PER_PROCESS [==[${ARG_CASE_PER_PROCESS}]==])
  set(CTEST_FILE [==[${_suites_file}]==])
  include([==[${PROJECT_SOURCE_DIR}/cmake/TovaneTestSuites.cmake]==])
endif()
include([==[${_suites_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include_file}")
endfunction()

# tovane_compile_only_settings(target)
# For units a tree compiles only to keep them compiling, and never links or runs: without the
# sanitizers' instrumentation and without debug information, which only a run would use. The
# warnings and the Qt strictness stay, so what fails to compile here fails in every tree.
function(tovane_compile_only_settings target)
  get_target_property(_options ${target} COMPILE_OPTIONS)
  if(NOT _options)
    return()
  endif()
  list(REMOVE_ITEM _options ${TOVANE_SANITIZER_FLAGS} -fsanitize-address-globals-dead-stripping)
  list(TRANSFORM _options REPLACE "^-g[0-9]?$" "-g0")
  set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${_options}")
endfunction()

# tovane_apply_bench_settings(target): the settings of a benchmark's own code, PCH core, which
# a tree that never links the benchmarks (TOVANE_LINK_BENCH off) compiles only.
function(tovane_apply_bench_settings target)
  if(TOVANE_LINK_BENCH)
    tovane_apply_settings(${target} PCH core)
  else()
    tovane_apply_settings(${target} PCH core_compile_only)
    tovane_compile_only_settings(${target})
  endif()
endfunction()

# tovane_add_benchmark(name SOURCES ... LIBS ...)
# Without TOVANE_LINK_BENCH the program's units are compiled but not linked: the sanitized test
# tree keeps the benchmarks compiling without paying a link of the whole program for each (a
# third of their build there), since it never runs them.
function(tovane_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(TOVANE_LINK_BENCH)
    add_executable(bench_${name} ${ARG_SOURCES})
  else()
    add_library(bench_${name} OBJECT ${ARG_SOURCES})
  endif()
  target_link_libraries(bench_${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  tovane_apply_bench_settings(bench_${name})
endfunction()

# Every target of the project, in `dir` and below.
function(_tovane_targets_below out dir)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    _tovane_targets_below(_more "${_sub}")
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Automoc gives each target a moc step and a compiled mocs_compilation.cpp even when nothing in
# it needs moc, and that empty unit still loads the precompiled header: about five CPU-seconds
# per target, for some sixty targets, where only one class in the tree declares Q_OBJECT. Called
# once at the end of the top-level list, when every target has all its sources: automoc stays
# on only for a target with a source (or the header beside one) that declares Q_OBJECT,
# Q_GADGET or Q_NAMESPACE.
function(tovane_automoc_only_where_needed)
  _tovane_targets_below(_targets "${PROJECT_SOURCE_DIR}")
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_automoc ${_target} AUTOMOC)
    if(NOT _automoc)
      continue()
    endif()
    get_target_property(_sources ${_target} SOURCES)
    get_target_property(_dir ${_target} SOURCE_DIR)
    set(_needed OFF)
    foreach(_source IN LISTS _sources)
      if(_source MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY "${_dir}" NORMALIZE OUTPUT_VARIABLE _path)
      cmake_path(REPLACE_EXTENSION _path LAST_ONLY ".h" OUTPUT_VARIABLE _header)
      foreach(_file IN ITEMS "${_path}" "${_header}")
        if(EXISTS "${_file}" AND NOT IS_DIRECTORY "${_file}")
          file(STRINGS "${_file}" _declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(_declares)
            set(_needed ON)
            break()
          endif()
        endif()
      endforeach()
      if(_needed)
        break()
      endif()
    endforeach()
    if(NOT _needed)
      set_target_properties(${_target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()
