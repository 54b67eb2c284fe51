# The shell's process-level tests run the program itself, built with the fake application in place of the
# real one (and in place of every upper layer's hooks). Its main is not part of the test binary.
get_target_property(platform_test_srcs test_platform SOURCES)
list(FILTER platform_test_srcs EXCLUDE REGEX "/fakeapp/")
set_property(TARGET test_platform PROPERTY SOURCES ${platform_test_srcs})

add_executable(plimsett_fake ${CMAKE_CURRENT_LIST_DIR}/fakeapp/FakeMain.cpp ${CMAKE_CURRENT_LIST_DIR}/FakeApplication.cpp)
target_include_directories(plimsett_fake PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(plimsett_fake PRIVATE platform)

add_dependencies(test_platform plimsett_fake)
target_compile_definitions(test_platform PRIVATE PLIMSETT_FAKE_APP="$<TARGET_FILE:plimsett_fake>")
