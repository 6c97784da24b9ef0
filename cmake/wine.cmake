# Running the cross-built .exe files on this Linux machine, under Wine. CTest starts every
# Windows program through wine-run.sh in the build folder, which keeps its own Wine prefix
# there (created once, under a lock, so that parallel tests do not race to make it) and keeps
# Wine quiet: no debug channels, no offer to install Mono or Gecko.
if(CMAKE_VERSION VERSION_LESS 3.19)
  message(FATAL_ERROR "The Windows build's tests need CMake 3.19 or later")
endif()

find_program(WINE_PROGRAM wine)
find_program(WINEBOOT_PROGRAM wineboot)
find_program(WINESERVER_PROGRAM wineserver)
if(NOT WINE_PROGRAM OR NOT WINEBOOT_PROGRAM OR NOT WINESERVER_PROGRAM)
  message(WARNING "Wine not found: the Windows programs build, but their tests cannot run")
endif()

set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${PROJECT_BINARY_DIR}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)

# The test lists of the GoogleTest programs are read when CTest runs, not while building, so
# that building needs no Wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
