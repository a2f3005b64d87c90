# Start-up writes nothing into the start directory: moxil-play is run under strace from start to
# the main screen in a copy of the workspace, and no call that makes, renames or removes a file
# or directory names a place inside it. Then the same directory made read-only is refused with
# the clear message and status 1.
# Needs STRACE, PLAY, WORKSPACE, SCRIPT (to_main_screen.play) and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
set(start ${WORK}/start)
file(COPY ${WORKSPACE}/ DESTINATION ${start})
file(REAL_PATH ${start} start)
set(log ${WORK}/trace.log)

execute_process(COMMAND ${STRACE} -f -qq -e trace=%file -o ${log} ${PLAY} ${SCRIPT}
                WORKING_DIRECTORY ${start} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "moxil-play under strace failed (${rc}):\n${err}")
endif()
file(STRINGS ${log} calls)
set(writes "")
foreach(call IN LISTS calls)
  # A call that can leave something behind: open with O_CREAT, creat, mkdir, link, rename,
  # unlink, rmdir, and their *at forms.
  if(call MATCHES "^[0-9]+ +(open|openat|openat2)\\(.*O_CREAT" OR
     call MATCHES "^[0-9]+ +(creat|mkdir|mkdirat|link|linkat|symlink|symlinkat|rename|renameat|renameat2|unlink|unlinkat|rmdir)\\(")
    # Inside the start directory: a relative name (the start directory is current) or one under it.
    if(call MATCHES "\\(\"[^/]" OR call MATCHES "\\(AT_FDCWD, \"[^/]" OR call MATCHES "\"${start}(/|\")")
      string(APPEND writes "${call}\n")
    endif()
  endif()
endforeach()
list(LENGTH calls count)
if(count LESS 10)
  message(FATAL_ERROR "strace recorded only ${count} file calls: the trace did not work")
endif()
if(NOT writes STREQUAL "")
  message(FATAL_ERROR "start-up wrote into the start directory:\n${writes}")
endif()
file(GLOB left RELATIVE ${start} ${start}/.moxil*)
if(NOT left STREQUAL "")
  message(FATAL_ERROR "start-up left ${left}")
endif()

# Read-only: the clear message and status 1. The owner's write bit, and for a superuser, whom
# the bits do not stop, the immutable flag where the file system has it.
file(CHMOD ${start} PERMISSIONS OWNER_READ OWNER_EXECUTE)
execute_process(COMMAND chattr +i ${start} RESULT_VARIABLE immutable OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${PLAY} ${SCRIPT} WORKING_DIRECTORY ${start} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(immutable EQUAL 0)
  execute_process(COMMAND chattr -i ${start})
endif()
file(CHMOD ${start} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0" AND NOT immutable EQUAL 0)
  message(STATUS "no directory can be made read-only for this user here: that half is skipped")
elseif(NOT (rc EQUAL 1 AND err MATCHES "moxil-play: cannot write in the start directory ${start}\n"))
  message(FATAL_ERROR "a read-only start directory gave status ${rc}:\n${err}")
endif()
