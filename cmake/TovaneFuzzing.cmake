# Where the fuzz targets are built, with libFuzzer and AddressSanitizer (clang only):
# - in the sanitized test tree when clang builds it (TOVANE_FUZZ_WITH_TESTS): only the libraries
#   that hold the code each target reads its input with get libFuzzer's coverage instrumentation
#   (the target's COVERS list), so CI compiles them once and the tests pay for no more;
# - in a tree of their own (TOVANE_BUILD_FUZZ, optimised, every unit instrumented) for long runs.
set(TOVANE_FUZZ_WITH_TESTS OFF)
if(TOVANE_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (configure with CXX=clang++ CC=clang).")
  endif()
  if(TOVANE_BUILD_TESTS OR TOVANE_BUILD_APP OR TOVANE_BUILD_BENCH)
    message(FATAL_ERROR "Build the fuzz targets in a tree of their own (TESTS, APP and BENCH off).")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(TOVANE_SANITIZE AND TOVANE_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(TOVANE_FUZZ_WITH_TESTS ON)
endif()
# scripts/fuzz.sh reads this to find the fuzz targets in the test tree.
set(TOVANE_FUZZ_WITH_TESTS ${TOVANE_FUZZ_WITH_TESTS} CACHE INTERNAL "The fuzz targets are built in this tree")

# The coverage of -fsanitize=fuzzer-no-link, spelled out: as a sanitizer the flag would have to be
# in the precompiled headers too, which every library and test reuses, while these flags only
# change the code generated for the units that carry them.
set(TOVANE_FUZZ_COVERAGE_FLAGS
    -fsanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table,stack-depth)

# The libraries that nearly every test program links (directly or through the screens) get edge
# coverage alone: a counter per edge, where the full set adds a call at every comparison and switch
# (trace-cmp), at every indirect call and a check at every function's entry, which every test pays
# for. Their parsers are still seen edge by edge, and a target's dictionary (fuzz/dict) supplies
# tokens the comparisons would have given; the libraries only the fuzz targets and a few tests link
# keep the full set.
set(TOVANE_FUZZ_EDGE_COVERAGE_FLAGS -fsanitize-coverage=inline-8bit-counters,pc-table)
set(TOVANE_FUZZ_EDGE_COVERAGE_LIBRARIES
    tovane_platform tovane_foundation tovane_foundation_sdk tovane_uikit tovane_richtext tovane_message
    # below the screen framework, which nearly every test links
    tovane_weibo_core tovane_register_core)

# The project's static libraries that `target` links, directly or through others.
function(_tovane_linked_libraries out target)
  set(_found)
  set(_pending ${target})
  while(_pending)
    list(POP_FRONT _pending _current)
    get_target_property(_links ${_current} LINK_LIBRARIES)
    if(NOT _links)
      continue()
    endif()
    foreach(_link IN LISTS _links)
      if(NOT TARGET "${_link}")
        continue()
      endif()
      get_target_property(_aliased "${_link}" ALIASED_TARGET)
      if(_aliased)
        set(_link ${_aliased})
      endif()
      get_target_property(_imported ${_link} IMPORTED)
      get_target_property(_type ${_link} TYPE)
      if(_imported OR NOT _type STREQUAL "STATIC_LIBRARY" OR _link IN_LIST _found)
        continue()
      endif()
      list(APPEND _found ${_link})
      list(APPEND _pending ${_link})
    endforeach()
  endwhile()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

# tovane_fuzz_covers(target library ...): the libraries whose code `target` reads its input with.
# Only these (and the target's own units) are instrumented in the test tree: every test program
# that links an instrumented library runs its counters and its comparison, call and stack hooks,
# and a library a target merely links for its set-up (the log, the bundle, the screens' toolkit
# behind a model) gives the search nothing to steer by. Name each library that the target's
# seeds reach with more than a few edges (`-print_coverage=1` lists the functions they reach).
function(tovane_fuzz_covers target)
  set_property(TARGET ${target} APPEND PROPERTY TOVANE_FUZZ_COVERS ${ARGN})
endfunction()

# tovane_fuzz_coverage(target ...): the fuzz programs, and in the test tree the libraries each
# one covers (tovane_fuzz_covers), instrumented for libFuzzer's guidance; the programs link
# libFuzzer's main. Call it once every target has all its libraries.
function(tovane_fuzz_coverage)
  foreach(_target IN LISTS ARGN)
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer)
    if(TOVANE_FUZZ_WITH_TESTS)
      get_target_property(_covers ${_target} TOVANE_FUZZ_COVERS)
      if(NOT _covers)
        message(FATAL_ERROR "${_target}: name the libraries it reads its input with (tovane_fuzz_covers).")
      endif()
      _tovane_linked_libraries(_linked ${_target})
      set(_libraries)
      foreach(_library IN LISTS _covers)
        if(TARGET "${_library}")
          get_target_property(_aliased "${_library}" ALIASED_TARGET)
          if(_aliased)
            set(_library ${_aliased})
          endif()
        endif()
        if(NOT _library IN_LIST _linked)
          message(FATAL_ERROR "${_target} covers ${_library}, which it does not link.")
        endif()
        list(APPEND _libraries ${_library})
      endforeach()
      foreach(_covered IN ITEMS ${_target} ${_libraries})
        set(_flags ${TOVANE_FUZZ_COVERAGE_FLAGS})
        if(_covered IN_LIST TOVANE_FUZZ_EDGE_COVERAGE_LIBRARIES)
          set(_flags ${TOVANE_FUZZ_EDGE_COVERAGE_FLAGS})
        endif()
        get_target_property(_options ${_covered} COMPILE_OPTIONS)
        if(NOT _options OR NOT "${_flags}" IN_LIST _options)
          target_compile_options(${_covered} PRIVATE ${_flags})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
