# Tests that start threads live in suites named Threads*; the "threads" label lets the ThreadSanitizer build
# (make tsan) run just them.
gtest_discover_tests(test_app TEST_FILTER "Threads*" TEST_PREFIX "threads." PROPERTIES LABELS threads
  DISCOVERY_TIMEOUT 60 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
# The quiz's screen tests draw the sample bundle's pictures and fonts.
if(TARGET bundle)
  add_dependencies(test_app bundle)
  target_compile_definitions(test_app PRIVATE PLIMSETT_BUNDLE_DIR="${PLIMSETT_BUNDLE_DIR}")
endif()
# Scripted play-throughs of the program (ctest -L e2e): tests/flows drives the built program headless with
# touch scripts and reads its trace and saved progress.
file(GLOB flow_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/flows/*.cpp)
if(flow_srcs AND TARGET plimsett AND TARGET bundle)
  add_executable(test_flows ${flow_srcs})
  target_link_libraries(test_flows PRIVATE app testsupport GTest::gtest_main)
  add_dependencies(test_flows plimsett bundle)
  target_compile_definitions(test_flows PRIVATE PLIMSETT_PROGRAM="$<TARGET_FILE:plimsett>"
    PLIMSETT_BUNDLE_DIR="${PLIMSETT_BUNDLE_DIR}")
  gtest_discover_tests(test_flows PROPERTIES LABELS e2e DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
