# The web build (emcmake cmake): programs and tests are WebAssembly run by node, which CTest
# starts as the cross-compiling emulator (the Makefile names node itself: emcmake's own choice
# adds a flag that node 20 refuses).
# Node programs compile their module at start-up: asynchronous compilation would fetch() a
# separate .wasm, which node's fetch cannot read from disk. They end their runtime at exit, so
# that exit codes reach the shell and standard output is flushed, and their memory grows as the
# tests need. Their files are Emscripten's in-memory ones, on which GoogleTest's capture of
# standard output works; a program that reads or writes the machine's files links
# ${MENGER_NODE_FILES} as well. The page's modules override these settings with the browser's
# (web/CMakeLists.txt).
add_link_options(-sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                 -sALLOW_MEMORY_GROWTH=1)
set(MENGER_NODE_FILES -sNODERAWFS=1)

# The tests list their cases when CTest runs them, not while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
