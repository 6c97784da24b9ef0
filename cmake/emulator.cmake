# emulated_command(TARGET VAR): VAR names a command that runs the target's program with the
# arguments it is given, for test scripts that call a program as one plain command. Natively
# that is the program itself; in a cross build it is a script beside the program that starts it
# under CMAKE_CROSSCOMPILING_EMULATOR (Wine, qemu), which CTest applies only to the commands of
# the tests themselves.
function(emulated_command target var)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(emulator "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND emulator "'${word}' ")
  endforeach()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-emulated.sh)
  file(GENERATE OUTPUT ${script}
       CONTENT "#!/bin/sh\nexec ${emulator}'$<TARGET_FILE:${target}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                        WORLD_EXECUTE)
  set(${var} ${script} PARENT_SCOPE)
endfunction()
