# The screens' tests read the bundle's bitmap font, render through headless GL with the snapshot harness and
# reuse the display tests' software surface.
target_sources(test_screens PRIVATE ${PLIMSETT_SNAPSHOT_SOURCES})
target_include_directories(test_screens PRIVATE ${CMAKE_SOURCE_DIR}/ui/screens/main
  ${CMAKE_CURRENT_LIST_DIR}/../display)
if(TARGET bundle_font)
  add_dependencies(test_screens bundle_font)
endif()
if(DEFINED PLIMSETT_BUNDLE_DIR)
  target_compile_definitions(test_screens PRIVATE PLIMSETT_BUNDLE_DIR="${PLIMSETT_BUNDLE_DIR}")
endif()
# Tests that start threads live in suites named Threads*; the "threads" label lets the ThreadSanitizer build
# (make tsan) run just them.
gtest_discover_tests(test_screens TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
