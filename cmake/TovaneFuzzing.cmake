# Settings of the fuzz tree: libFuzzer with AddressSanitizer, clang only. Every target is built
# with coverage instrumentation; the fuzz programs link libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang (configure with CXX=clang++ CC=clang).")
endif()
if(TOVANE_BUILD_TESTS OR TOVANE_BUILD_APP OR TOVANE_BUILD_BENCH)
  message(FATAL_ERROR "Build the fuzz targets in a tree of their own (TESTS, APP and BENCH off).")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
