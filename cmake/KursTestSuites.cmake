# Script run after a test program is linked: lists its test suites and writes
# a CTest file that runs each suite in one process of its own.
# In: TEST_EXECUTABLE, TEST_WORKING_DIR, CTEST_FILE, TEST_PROPERTIES (a list of
# property/value pairs for set_tests_properties).
execute_process(
  COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${TEST_WORKING_DIR}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${CTEST_FILE}")
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

get_filename_component(program "${TEST_EXECUTABLE}" NAME)
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # Suite lines stand at the left and end with a dot (typed suites add a comment).
  if(line MATCHES "^([A-Za-z_0-9/]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${program}:${suite}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]")
    foreach(item IN LISTS TEST_PROPERTIES)
      string(APPEND script " [==[${item}]==]")
    endforeach()
    string(APPEND script ")\n")
  endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
