# The release program and the benchmarks allocate through mimalloc, which replaces malloc and operator new for
# the whole process. Sanitizer builds keep the allocators their runtimes bring, which they need to find faults.
function(plimsett_use_mimalloc target)
  if(PLIMSETT_SANITIZE OR PLIMSETT_TSAN OR PLIMSETT_FUZZ)
    return()
  endif()
  find_package(mimalloc CONFIG QUIET)
  if(NOT TARGET mimalloc)
    message(WARNING "mimalloc not found (libmimalloc-dev): ${target} keeps the C library's allocator")
    return()
  endif()
  # Kept even where the linker drops libraries nothing names, so its malloc is the one bound ahead of the C
  # library's.
  target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" mimalloc "-Wl,--pop-state")
endfunction()
