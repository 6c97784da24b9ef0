# The frame tool of the web build, under node: the golden frames from every path the build
# has, and its command line.
emulated_command(menger-frames framesCommand)

add_test(NAME menger_frames.golden
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand})
add_test(NAME menger_frames.cli
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli_test.sh ${framesCommand} --no-png --node)
get_property(paths GLOBAL PROPERTY MENGER_RENDER_PATHS)
foreach(path ${paths})
  add_test(NAME menger_frames.golden.${path}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand} --path ${path})
endforeach()

# The same frames and cameras as the Linux build of the same sources (make test-web passes
# build/, as make test-windows does).
if(MENGER_LINUX_BUILD)
  emulated_command(camera-sum cameraCommand)
  add_test(NAME web_same_as_linux
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/same_as_linux_test.sh
                   ${MENGER_LINUX_BUILD}/tools/menger-frames ${framesCommand}
                   ${MENGER_LINUX_BUILD}/tests/render/camera-sum ${cameraCommand} web)
  set_tests_properties(web_same_as_linux PROPERTIES TIMEOUT 1200)
else()
  message(STATUS "MENGER_LINUX_BUILD not set: no comparison with the Linux build")
endif()
