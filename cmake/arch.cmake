# The processor architecture the tree is built for, in one word for every CMake file that
# chooses sources or flags by it: MENGER_ARCH is x86 (32 or 64 bits: CMAKE_SIZEOF_VOID_P tells
# them apart), aarch64, wasm or other. Emscripten calls its processor "x86" (with 4-byte
# pointers), so WebAssembly is recognised first.
if(EMSCRIPTEN)
  set(MENGER_ARCH wasm)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86|X86|x86_64|AMD64|amd64)$")
  set(MENGER_ARCH x86)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(MENGER_ARCH aarch64)
else()
  set(MENGER_ARCH other)
endif()
