# tovane_generate_lunar_tables(target): builds the generator, runs it at build time and adds
# the folder of the generated "LunarTables.inc" to the target's private include path.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)

if(NOT TARGET tovane_gen_lunar_tables)
  add_executable(tovane_gen_lunar_tables "${CMAKE_CURRENT_LIST_DIR}/GenLunarTables.cpp")
  target_link_libraries(tovane_gen_lunar_tables PRIVATE PkgConfig::ICU)
endif()

function(tovane_generate_lunar_tables target)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(_out "${_dir}/LunarTables.inc")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}"
    # ICU keeps caches for the process's life; the leak checker of a sanitized build must not
    # fail the generator for them.
    COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tovane_gen_lunar_tables> "${_out}"
    DEPENDS tovane_gen_lunar_tables
    COMMENT "Generating the lunar calendar tables from ICU"
    VERBATIM)
  target_sources(${target} PRIVATE "${_out}")
  target_include_directories(${target} PRIVATE "${_dir}")
endfunction()
