# The GL probe: a frame drawn through the EGL and GL binding, written as a PNG. Included by plimsett_layer with
# ${name} = gles; its main lives under main/, which the library leaves out.
add_executable(plimsett-gl-probe ${dir}/main/GlProbe.cpp)
target_link_libraries(plimsett-gl-probe PRIVATE ${name})
set_target_properties(plimsett-gl-probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
