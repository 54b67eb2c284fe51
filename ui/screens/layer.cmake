# The snapshot tool: renders a scripted high-level screen headless through the real GL back end to a PNG.
# Its harness and scenes sit in main/ (not part of the library) and serve the tests as well.
set(PLIMSETT_SNAPSHOT_SOURCES ${dir}/main/SnapshotHarness.cpp ${dir}/main/SnapshotScenes.cpp CACHE INTERNAL "")
add_executable(plimsett-lcdui-snapshot ${dir}/main/LcduiSnapshot.cpp ${PLIMSETT_SNAPSHOT_SOURCES})
target_include_directories(plimsett-lcdui-snapshot PRIVATE ${dir}/main)
target_link_libraries(plimsett-lcdui-snapshot PRIVATE screens)
set_target_properties(plimsett-lcdui-snapshot PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
# The bundle is built after the layers are declared; its folder is known already.
target_compile_definitions(plimsett-lcdui-snapshot PRIVATE PLIMSETT_SNAPSHOT_BUNDLE_DIR="${CMAKE_BINARY_DIR}/bundle")
