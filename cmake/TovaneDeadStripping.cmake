# The sanitized tree's programs linked without what nothing reaches.
#
# At -O0 every unit carries its own copy of each inline function it uses, and beside each copy
# the sanitizers' records of its checks (source locations, type descriptors). The link keeps one
# copy of a function but, with everything in one section per unit, every unit's records: half of
# a test program's 63 MB of writable data, which each start maps and the leak checker reads word
# by word at exit, looking for pointers. With a section per function and per object, the link
# drops the records with the copies, and AddressSanitizer's descriptions of globals (one section
# per global, tied to it) go with the globals nothing reaches: a fifth less CPU per start
# (docs/performance.md). Every check stays in the code that is kept.
if(NOT TOVANE_SANITIZE OR NOT TOVANE_HAVE_LLD)
  return()
endif()

if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
  # The Release tree sets these already (TovaneToolchain.cmake).
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(LINKER:--gc-sections)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # GCC has no such flag: its descriptions of globals stay in one table per unit.
  add_compile_options(-fsanitize-address-globals-dead-stripping)
endif()
