# Sanitizer builds, each in a build directory of its own (the normal build is unaffected):
#   TESSARK_SANITIZE    everything with the address and undefined-behaviour sanitizers; any finding aborts.
#   TESSARK_BUILD_FUZZ  also the libFuzzer targets of fuzz/ (needs clang); implies TESSARK_SANITIZE and adds
#                       coverage instrumentation to the code they reach.
# The SQLite amalgamation is left uninstrumented: it is not ours, and instrumenting it doubles the build.
option(TESSARK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(TESSARK_BUILD_FUZZ "Build the fuzz targets (clang libFuzzer, with the sanitizers)" OFF)

if(TESSARK_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (for example CC=clang-14 CXX=clang++-14).")
  endif()
  set(TESSARK_SANITIZE ON)
endif()

if(TESSARK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TESSARK_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Called once the SQLite target exists.
function(tessark_unsanitized target)
  if(TESSARK_SANITIZE AND TARGET ${target})
    target_compile_options(${target} PRIVATE -fno-sanitize=all)
  endif()
endfunction()
