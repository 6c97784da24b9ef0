# Checked builds, each in a build directory of its own and with Clang:
#   MENGER_SANITIZE  everything built with AddressSanitizer and UndefinedBehaviorSanitizer,
#                    float-to-int overflow included (GCC's UBSan does not check it); the first
#                    finding ends the program with an error.
#   MENGER_FUZZ      the same checks plus libFuzzer's coverage hooks, and the fuzz targets.
option(MENGER_SANITIZE "Build everything with ASan and UBSan (Clang)" OFF)
option(MENGER_FUZZ "Build the libFuzzer targets (Clang)" OFF)

set(MENGER_CHECKS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                  -fno-omit-frame-pointer)

if(MENGER_SANITIZE OR MENGER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The sanitized and fuzz builds need Clang (CMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(${MENGER_CHECKS} -g)
  add_link_options(${MENGER_CHECKS})
endif()
if(MENGER_FUZZ)
  # Coverage hooks everywhere; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
