# Where the fuzz targets are built, with libFuzzer and AddressSanitizer (clang only):
# - in the sanitized test tree when clang builds it (TOVANE_FUZZ_WITH_TESTS): only the libraries
#   the fuzz targets link get libFuzzer's coverage instrumentation, so CI compiles them once;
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

# tovane_fuzz_coverage(target ...): the fuzz programs, and in the test tree every library they
# link, instrumented for libFuzzer's guidance; the programs link libFuzzer's main.
function(tovane_fuzz_coverage)
  foreach(_target IN LISTS ARGN)
    target_link_options(${_target} PRIVATE -fsanitize=fuzzer)
    if(TOVANE_FUZZ_WITH_TESTS)
      _tovane_linked_libraries(_libraries ${_target})
      foreach(_covered IN ITEMS ${_target} ${_libraries})
        get_target_property(_options ${_covered} COMPILE_OPTIONS)
        if(NOT _options OR NOT "${TOVANE_FUZZ_COVERAGE_FLAGS}" IN_LIST _options)
          target_compile_options(${_covered} PRIVATE ${TOVANE_FUZZ_COVERAGE_FLAGS})
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
