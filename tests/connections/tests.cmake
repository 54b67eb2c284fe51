# Tests that start threads (suites Threads*, and those that talk to the loopback server, which runs threads of
# its own: HttpLoopback*, ConnectorTest*, HttpWorker*) are registered a second time under the label "threads" so
# the ThreadSanitizer build (make tsan) can run just them.
gtest_discover_tests(test_connections TEST_FILTER "Threads*:HttpLoopback*:ConnectorTest*:HttpWorker*"
  TEST_PREFIX "threads." PROPERTIES LABELS threads DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# The fetch tool's own tests run the built tool.
add_dependencies(test_connections plimsett-http-fetch)
target_compile_definitions(test_connections PRIVATE PLIMSETT_HTTP_FETCH="$<TARGET_FILE:plimsett-http-fetch>")
