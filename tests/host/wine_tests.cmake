# Windows: the program end to end under Wine (the X client that presses the close button
# comes from the Linux build), the .exe file itself, and the manifest as the system's loader
# reads it.
set(runMenger ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:menger>)
add_test(NAME menger_wine.escape
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/menger_wine_test.sh escape ${runMenger})
set_tests_properties(menger_wine.escape PROPERTIES TIMEOUT 120)
if(MENGER_LINUX_BUILD)
  add_test(NAME menger_wine.close
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/menger_wine_test.sh close ${runMenger}
                   ${MENGER_LINUX_BUILD}/tests/host/close-request)
  set_tests_properties(menger_wine.close PROPERTIES TIMEOUT 120)
endif()

add_test(NAME menger_exe.pe
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/exe_check.sh ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER}
                 $<TARGET_FILE:menger>)

# A test program with the program's own manifest: the system reads the DPI awareness from it.
add_executable(manifest_tests manifest_test.cpp ${PROJECT_SOURCE_DIR}/host/menger.rc)
set_source_files_properties(${PROJECT_SOURCE_DIR}/host/menger.rc PROPERTIES OBJECT_DEPENDS
                            ${PROJECT_SOURCE_DIR}/host/menger.exe.manifest)
target_include_directories(manifest_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(manifest_tests PRIVATE win32 GTest::gtest_main)
discover_tests(manifest_tests)

# Standard output line by line.
add_executable(stdout_lines_tests stdout_lines_test.cpp
                                  ${PROJECT_SOURCE_DIR}/host/stdout_lines_msvcrt.cpp)
target_include_directories(stdout_lines_tests PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(stdout_lines_tests PRIVATE win32 GTest::gtest_main)
discover_tests(stdout_lines_tests)
