# HTTP and HTTPS go through libcurl, loaded at the first exchange (CurlLibrary.h): only its headers are
# needed to build.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(${name} PUBLIC ${CMAKE_DL_LIBS})

# plimsett-http-fetch URL: a person's way to see an exchange work. Its main sits in main/, which the layer's
# source glob leaves out. Built from the product layer only, not from its test variants.
if(name STREQUAL "connections")
  add_executable(plimsett-http-fetch ${dir}/main/HttpFetch.cpp)
  target_link_libraries(plimsett-http-fetch PRIVATE ${name})
  set_target_properties(plimsett-http-fetch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
