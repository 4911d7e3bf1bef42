# tovane_generate_pinyin_table(target): builds the generator, runs it at build time and adds
# the folder of the generated "PinyinInitials.inc" to the target's private include path.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)

if(NOT TARGET tovane_gen_pinyin_initials)
  add_executable(tovane_gen_pinyin_initials "${CMAKE_CURRENT_LIST_DIR}/GenPinyinInitials.cpp")
  target_link_libraries(tovane_gen_pinyin_initials PRIVATE PkgConfig::ICU)
endif()

function(tovane_generate_pinyin_table target)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set(_out "${_dir}/PinyinInitials.inc")
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${_dir}"
    # ICU keeps caches for the process's life; the leak checker of a sanitized build must not
    # fail the generator for them.
    COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:tovane_gen_pinyin_initials> "${_out}"
    DEPENDS tovane_gen_pinyin_initials
    COMMENT "Generating the pinyin first-letter table from ICU"
    VERBATIM)
  target_sources(${target} PRIVATE "${_out}")
  target_include_directories(${target} PRIVATE "${_dir}")
endfunction()
