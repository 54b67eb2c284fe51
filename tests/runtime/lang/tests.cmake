# Tests that start threads live in suites named Threads*. They are registered a second time under the label
# "threads" so the ThreadSanitizer build (make tsan) can run just them.
gtest_discover_tests(test_lang TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# A library that holds its loader inside dlopen until the test lets it go on.
add_library(plimsett_gate_library MODULE ${CMAKE_CURRENT_LIST_DIR}/GateLibrary.cc)
add_dependencies(test_lang plimsett_gate_library)
target_compile_definitions(test_lang PRIVATE PLIMSETT_GATE_LIBRARY="$<TARGET_FILE:plimsett_gate_library>")
target_link_libraries(test_lang PRIVATE ${CMAKE_DL_LIBS})
