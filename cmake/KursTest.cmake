# kurs_add_test(<name> SOURCES <files...> LIBS <targets...> [RESOURCE_LOCK <resource>])
# One GoogleTest executable, its cases registered with CTest one by one. Cases
# of executables that name the same resource never run at the same time.
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

define_property(TARGET PROPERTY KURS_TEST BRIEF_DOCS "A GoogleTest executable")
define_property(TARGET PROPERTY KURS_NO_PCH BRIEF_DOCS "Takes no precompiled header")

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
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES KURS_TEST TRUE)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 ${lock})
endfunction()
