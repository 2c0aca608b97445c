# kurs_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <resource>])
# One GoogleTest executable, its cases registered with CTest one by one. Cases
# of executables that name the same resource never run at the same time.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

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
  # Test code is compiled unoptimised: it halves the compile time of a test
  # file, and the code under test keeps the build's optimisation.
  target_compile_options(${name} PRIVATE -O0)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${lock})
endfunction()
