# kurs_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <resource>])
# One GoogleTest executable, its suites registered with CTest one by one. Suites
# of executables that name the same resource never run at the same time.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
set(_KURS_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/KursTestSuites.cmake")

# kurs_test_path(<source> <NAME> <path>): <NAME> holds <path> in that one test
# file only, so the absolute path of the tree keeps the cache from serving no
# more than that file in another clone.
function(kurs_test_path source name path)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${name}="${path}")
endfunction()

function(kurs_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # moc runs only for tests that declare their own QObject classes: for the
  # others it would scan and compile an empty file per executable.
  set(needs_moc OFF)
  foreach(source IN LISTS ARG_SOURCES)
    file(STRINGS ${source} moc_lines REGEX "Q_OBJECT|Q_GADGET|Q_INVOKABLE|slots:")
    if(moc_lines)
      set(needs_moc ON)
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES AUTOMOC ${needs_moc})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # A batch includes its files, so GCC takes each for a header and warns of
  # every test fixture kept file-local; in a file of its own it is not.
  if(CMAKE_UNITY_BUILD)
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  # Test code is compiled unoptimised: it halves the compile time of a test
  # file, and the code under test keeps the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  # Each suite runs in one process: a process per test started the database
  # engine and Qt hundreds of times over, the most of the suite's time.
  set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake")
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600 ${lock})
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS "${ctest_file}"
    COMMAND "${CMAKE_COMMAND}"
      -D "TEST_EXECUTABLE=$<TARGET_FILE:${name}>"
      -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
      -D "CTEST_FILE=${ctest_file}"
      -D "TEST_PROPERTIES=${properties}"
      -P "${_KURS_TEST_SUITES_SCRIPT}"
    VERBATIM)
  # A program that was not built shows as a failing test, not as no tests.
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include_file}"
    "if(EXISTS \"${ctest_file}\")\n"
    "  include(\"${ctest_file}\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
