# Writes OUT: every kind of picker the sources under ROOT/src build, for the test that turns each
# by the wheel. A kind is a class that gives a picker its rows: what a picker view or a picker
# sheet shows (a data source of UIPickerView, an ActionSheetPickerDelegate), a value selector's
# delegate, or a selection list (a SelectInfoBaseViewController). The bases themselves are no kind.
cmake_minimum_required(VERSION 3.25)
set(_bases ActionSheetPickerDelegate UIPickerViewDataSource UIPickerViewDelegate ValueSelectorViewDelegate
           SelectInfoBaseViewController)
list(JOIN _bases "|" _base_pattern)
file(GLOB_RECURSE _headers "${ROOT}/src/*.h")
list(SORT _headers)
set(_kinds "")
foreach(_file IN LISTS _headers)
  file(READ "${_file}" _text)
  string(REGEX MATCHALL "class [A-Za-z0-9_]+[^;{]*(public|protected|private) (${_base_pattern})[^A-Za-z0-9_]" _heads "${_text}")
  file(RELATIVE_PATH _relative "${ROOT}" "${_file}")
  foreach(_head IN LISTS _heads)
    string(REGEX MATCH "^class ([A-Za-z0-9_]+)" _ "${_head}")
    set(_kind "${CMAKE_MATCH_1}")
    string(REGEX MATCH "(${_base_pattern})[^A-Za-z0-9_]$" _ "${_head}")
    set(_base "${CMAKE_MATCH_1}")
    if(NOT _kind IN_LIST _bases)
      string(APPEND _kinds "    {\"${_kind}\", \"${_base}\", \"${_relative}\"},\n")
    endif()
  endforeach()
endforeach()

set(_out "// Made by the build (tests/door_walk_app/cmake/ListPickerKinds.cmake); not to be edited.\n")
string(APPEND _out "constexpr PickerKind kPickerKinds[] = {\n${_kinds}};\n")
# Written only when it changed, so a scan that finds the same kinds rebuilds nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" _old)
endif()
if(NOT _old STREQUAL _out)
  file(WRITE "${OUT}" "${_out}")
endif()
