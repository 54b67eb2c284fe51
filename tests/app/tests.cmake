# Tests that start threads live in suites named Threads*; the "threads" label lets the ThreadSanitizer build
# (make tsan) run just them.
gtest_discover_tests(test_app TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
