# davo_unit_tests(NAME LIBRARY SOURCE...): a test binary of the sources,
# named one by one, linked with LIBRARY and the test helpers; it needs
# neither program built.
include(GoogleTest)

function(davo_unit_tests name library)
  if(NOT ARGN)
    message(FATAL_ERROR "davo_unit_tests(${name}): no test sources named")
  endif()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${library} test_support GTest::gtest_main)
  # The tests expect colour: a developer's own NO_COLOR must not fail them.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30
                       PROPERTIES ENVIRONMENT_MODIFICATION "NO_COLOR=unset:")
endfunction()
