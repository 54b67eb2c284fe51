# The font tests read the generated bitmap font and run its generator.
if(TARGET bundle_font)
  add_dependencies(test_display bundle_font)
  target_compile_definitions(test_display PRIVATE PLIMSETT_BUNDLE_DIR="${PLIMSETT_BUNDLE_DIR}"
    PLIMSETT_MKBMPFONT="$<TARGET_FILE:mkbmpfont>" PLIMSETT_DEJAVU_SANS="${PLIMSETT_DEJAVU_SANS}")
endif()
# Tests that start threads live in suites named Threads*; the "threads" label lets the ThreadSanitizer build
# (make tsan) run just them.
gtest_discover_tests(test_display TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
