# Runs at test time (included by the ctest file of a test program): lists the program's test
# suites and adds one test per suite, run as one process with a filter. A process per case
# would start the sanitized program (about a second of relocations, shadow memory and leak
# scan) a thousand times; a process per suite keeps each suite's cases together and the
# suites apart. The suites in TEST_CASE_PER_PROCESS still get a test, and a process, per case.
#
# Input variables: TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_LABELS, TEST_TIMEOUT,
# TEST_ENVIRONMENT (a list), TEST_CASE_PER_PROCESS (suite names), CTEST_FILE (written).

execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE _listing
  ERROR_VARIABLE _errors
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${_result}):\n${_errors}")
endif()

set(_script "")
macro(_tovane_add_filtered_test name filter)
  # The end-to-end suites start the application against the stand-in backend, five to fifteen
  # seconds a case. In a fresh tree ctest has no timings yet and starts the tests in the order
  # of their programs, so the last programs' end-to-end cases ran at the end with the cores
  # half idle; a cost of their own has ctest start them first. Half their time goes in waiting
  # on the application's timers and the backend, so when they ran together, a quarter of the
  # cores stood idle: each takes a slot of the "endtoend" resource, which scripts/test.sh
  # gives one a core, and the tests that keep a core busy run beside them.
  set(_cost 0)
  set(_resources "")
  if("${name}" MATCHES "EndToEndTest")
    set(_cost 100)
    set(_resources " RESOURCE_GROUPS endtoend:1")
  endif()
  string(APPEND _script
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
    " LABELS [==[${TEST_LABELS}]==] TIMEOUT ${TEST_TIMEOUT} COST ${_cost}${_resources}"
    " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
endmacro()

string(REPLACE "\n" ";" _lines "${_listing}")
set(_suite "")
foreach(_line IN LISTS _lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ...");
  # case lines are indented ("  Case" or "  Case/0  # GetParam() = ...").
  if(_line MATCHES "^([^ #]+)\\.")
    set(_suite "${CMAKE_MATCH_1}")
    list(FIND TEST_CASE_PER_PROCESS "${_suite}" _listed)
    set(_per_case FALSE)
    if(_suite MATCHES "(^|/)DISABLED_")
      set(_suite "")
    elseif(NOT _listed EQUAL -1)
      set(_per_case TRUE)
    else()
      _tovane_add_filtered_test("${_suite}" "${_suite}.*")
    endif()
  elseif(_per_case AND _line MATCHES "^  ([^ #]+)")
    set(_case "${CMAKE_MATCH_1}")
    if(NOT _case MATCHES "^DISABLED_")
      _tovane_add_filtered_test("${_suite}.${_case}" "${_suite}.${_case}")
    endif()
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${_script}")
