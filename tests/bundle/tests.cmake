# Tests of the bundle builder, label `bundle`. Included from bundle/CMakeLists.txt after tests/ is read.
file(GLOB bundle_test_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bundle/*.cpp)
add_executable(test_bundle ${bundle_test_srcs})
target_link_libraries(test_bundle PRIVATE bundle_core testsupport GTest::gtest_main)
target_compile_definitions(test_bundle PRIVATE PLIMSETT_BUNDLE_TOOL="$<TARGET_FILE:plimsett-bundle>"
  PLIMSETT_BUNDLE_ART="${CMAKE_SOURCE_DIR}/bundle/art"
  PLIMSETT_BUNDLE_CONTENT="${CMAKE_SOURCE_DIR}/bundle/content" PLIMSETT_BUILT_BUNDLE="${PLIMSETT_BUNDLE_DIR}"
  PLIMSETT_DEJAVU_SANS="${PLIMSETT_DEJAVU_SANS}" PLIMSETT_DEJAVU_SANS_BOLD="${PLIMSETT_DEJAVU_SANS_BOLD}")
add_dependencies(test_bundle plimsett-bundle)
gtest_discover_tests(test_bundle PROPERTIES LABELS bundle DISCOVERY_TIMEOUT 60
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
