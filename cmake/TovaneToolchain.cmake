# Compiler settings shared by every target of the project.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

# ccache, when present. Precompiled headers only hit with this sloppiness; the base
# folder makes hits portable between checkouts of the same tree.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT DEFINED ENV{CCACHE_DISABLE})
  set(_launcher "${CMAKE_COMMAND}" -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" "${CCACHE_PROGRAM}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()

# lld (installed by scripts/setup.sh) links the large sanitized programs in a fraction of GNU
# ld's time; without it the default linker serves.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" TOVANE_HAVE_LLD)
if(TOVANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
  # The static constructors (.text.startup) that every unit brings run at each start: kept
  # together they fault in a few pages of code, rather than a page in every unit's code (GNU ld
  # groups them by default).
  add_link_options(LINKER:-z,keep-text-section-prefix)
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # Each function and object in a section of its own: the link drops what nothing reaches, and
    # the program's start-up functions can be laid out together (app/CMakeLists.txt), so a start
    # faults in fewer pages of code. Identical code is not folded: GCC's objects say nothing of
    # which functions have their address compared (Qt's connections compare member-function
    # pointers), so lld's safe folding finds nothing to fold, and folding it all would break them.
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(LINKER:--gc-sections)
  endif()
endif()

if(TOVANE_SANITIZE)
  set(TOVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${TOVANE_SANITIZER_FLAGS})
  add_link_options(${TOVANE_SANITIZER_FLAGS})
  # The sanitized programs link position-dependent: as position-independent executables each
  # test process applied some 1.2 million relative relocations at start (the sanitizers' records
  # of every global, vtables, type descriptors), about a quarter of a CPU-second and 20 MB each.
  # Their code stays position-independent, so addresses of Qt's functions still go through the
  # GOT; the Release tree keeps PIE.
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    # Unoptimised: the sanitizers see at least as much, the tree compiles in well under half the
    # time of -O1, and the suite runs no slower, since its time goes in waits, not in our code
    # (docs/performance.md). Line tables (-g1) are all the reports' stack traces read, and
    # compile a seventh faster than full debug information.
    add_compile_options(-O0 -g1)
  endif()
  if(TOVANE_HAVE_LLD)
    # Linked without what nothing reaches, as the Release tree is (above). At -O0 every unit
    # carries its own copy of each inline function it uses, and beside each copy the sanitizers'
    # records of its checks (source locations, type descriptors): with everything in one section
    # per unit the link kept every unit's records, half of a test program's 63 MB of writable
    # data, which each start maps and the leak checker reads word by word at exit. With a section
    # per function and per object they go with the dropped copies, and AddressSanitizer's
    # descriptions of globals (one section per global, tied to it) with the globals nothing
    # reaches: a fifth less CPU per start (docs/performance.md). Every check stays in the code
    # that is kept.
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
      add_compile_options(-ffunction-sections -fdata-sections)
      add_link_options(LINKER:--gc-sections)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      # GCC has no such flag: its descriptions of globals stay in one table per unit.
      add_compile_options(-fsanitize-address-globals-dead-stripping)
    endif()
  endif()
endif()

# The project's own warning and Qt strictness flags, applied per target (not to third-party code).
set(TOVANE_WARNING_FLAGS -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wsubobject-linkage misfires in unity builds, where every source counts as an included file.
  list(APPEND TOVANE_WARNING_FLAGS -Wno-subobject-linkage)
endif()
if(TOVANE_WERROR)
  list(APPEND TOVANE_WARNING_FLAGS -Werror)
endif()
set(TOVANE_QT_DEFINES
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_FOREACH
)
