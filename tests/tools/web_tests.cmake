# The frame tool of the web build, under node: the golden frames from every path the build
# has, and its command line.
node_command(menger-frames framesCommand)

add_test(NAME menger_frames.golden
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand})
add_test(NAME menger_frames.cli
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/cli_test.sh ${framesCommand} --no-png)
get_property(paths GLOBAL PROPERTY MENGER_RENDER_PATHS)
foreach(path ${paths})
  add_test(NAME menger_frames.golden.${path}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/golden_test.sh ${framesCommand} --path ${path})
endforeach()
