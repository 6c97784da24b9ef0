# Windows: menger.scr under Wine, and the file itself. The X clients that read the screen and
# the frames' checksums come from the Linux build.
add_executable(preview-parent preview_parent.cpp)
target_link_libraries(preview-parent PRIVATE win32)

set(runScr ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:menger-scr>)
set(modes settings bad-switch)
if(MENGER_LINUX_BUILD)
  list(APPEND modes screen preview)
endif()
foreach(mode ${modes})
  add_test(NAME menger_scr_wine.${mode}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/menger_scr_wine_test.sh ${mode} ${runScr}
                   $<TARGET_FILE:preview-parent> ${MENGER_LINUX_BUILD}/tools/menger-frames
                   ${MENGER_LINUX_BUILD}/tests/saver/frame-on-screen)
  set_tests_properties(menger_scr_wine.${mode} PROPERTIES TIMEOUT 120)
endforeach()

add_test(NAME menger_scr.pe
         COMMAND ${PROJECT_SOURCE_DIR}/tests/host/exe_check.sh ${CMAKE_OBJDUMP} ${CMAKE_RC_COMPILER}
                 $<TARGET_FILE:menger-scr> gui)
