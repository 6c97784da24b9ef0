# The frame tool of the Windows build, under Wine: the golden frames, its command line, and the
# same frames and cameras as the Linux build of the same sources.
emulated_command(menger-frames framesCommand)
emulated_command(camera-sum cameraCommand)

add_test(NAME menger_frames.golden
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand})
add_test(NAME menger_frames.cli_windows
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli_windows_test.sh ${framesCommand})

if(MENGER_LINUX_BUILD)
  add_test(NAME windows_same_as_linux
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/same_as_linux_test.sh
                   ${MENGER_LINUX_BUILD}/tools/menger-frames ${framesCommand}
                   ${MENGER_LINUX_BUILD}/tests/render/camera-sum ${cameraCommand})
  set_tests_properties(windows_same_as_linux PROPERTIES TIMEOUT 1200)
else()
  message(STATUS "MENGER_LINUX_BUILD not set: no comparison with the Linux build")
endif()

# Every vector path of the 32-bit build, too (skipped where the CPU lacks one).
get_property(paths GLOBAL PROPERTY MENGER_RENDER_PATHS)
foreach(path ${paths})
  add_test(NAME menger_frames.golden.${path}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand} --path ${path})
  set_tests_properties(menger_frames.golden.${path} PROPERTIES SKIP_RETURN_CODE 77)
endforeach()
