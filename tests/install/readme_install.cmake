# A new user's first steps, in the order they type them: ./run.sh in a fresh copy of the sources
# (here without a display, so the program says so in one line and ends once the build is done),
# then the README's install line. Needs SOURCE (the sources) and WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
set(src ${WORK}/src)
set(prefix ${WORK}/prefix)
file(MAKE_DIRECTORY ${src} ${WORK}/home)

include(${CMAKE_CURRENT_LIST_DIR}/must.cmake)

# The sources as a clone has them: the tracked files where git knows them, else the folder as it
# is without its build folders.
execute_process(COMMAND git -C ${SOURCE} ls-files RESULT_VARIABLE rc OUTPUT_VARIABLE listed ERROR_QUIET)
if(rc EQUAL 0 AND NOT listed STREQUAL "")
  string(REPLACE "\n" ";" files "${listed}")
  foreach(f ${files})
    if(EXISTS ${SOURCE}/${f} AND NOT IS_DIRECTORY ${SOURCE}/${f})
      get_filename_component(dir ${src}/${f} DIRECTORY)
      file(COPY ${SOURCE}/${f} DESTINATION ${dir} USE_SOURCE_PERMISSIONS)
    endif()
  endforeach()
else()
  file(COPY ${SOURCE}/ DESTINATION ${src} USE_SOURCE_PERMISSIONS REGEX "/build[^/]*$" EXCLUDE)
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
                        HOME=${WORK}/home sh ${src}/run.sh
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "moxil: cannot open a window: no display[^\n]*\n$")
  message(FATAL_ERROR "./run.sh without a display (status ${rc}) did not end on the one line that says so:\n${out}${err}")
endif()

# The README's install line, with the prefix of this test for the user's own.
file(STRINGS ${SOURCE}/README.md lines REGEX "^    cmake --install build")
list(LENGTH lines count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the README has ${count} install lines: ${lines}")
endif()
string(REGEX REPLACE "#.*" "" line "${lines}")
string(STRIP "${line}" line)
string(REPLACE "~/.local" "${prefix}" line "${line}")
separate_arguments(command UNIX_COMMAND "${line}")
if(NOT command MATCHES "--prefix;${prefix}")
  message(FATAL_ERROR "the README's install line names no prefix: ${line}")
endif()
must(${CMAKE_COMMAND} -E chdir ${src} ${command})
foreach(f bin/moxil bin/moxil-play bin/moxil-convert share/moxil/moxil.qbf share/applications/org.moxil.Moxil.desktop
          share/man/man1/moxil.1.gz)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the README's install line did not install ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
