# Tests that start threads live in suites named Threads*. They are registered a second time under the label
# "threads" so the ThreadSanitizer build (make tsan) can run just them.
gtest_discover_tests(test_classlib TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
