# Installs the build into a fresh prefix and uses it as a user would: the installed moxil-play
# started in an empty directory makes the user workspace from the installed data and draws the
# welcome box; --help and --version answer, each program with the same version; the desktop entry
# and metainfo validate.
# Needs BUILD (the build tree), WORK (a scratch folder) and SCRIPT (the welcome check).
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(home ${WORK}/home)
set(empty ${WORK}/empty)
file(MAKE_DIRECTORY ${home} ${empty})

include(${CMAKE_CURRENT_LIST_DIR}/must.cmake)

must(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

# Without a display the window program says so in one line, with nothing from the libraries under
# it, and makes nothing: not even the user workspace. Likewise with a display that is not there.
foreach(display "" ":9876")
  if(display STREQUAL "")
    set(show --unset=DISPLAY)
  else()
    set(show DISPLAY=${display})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${show} --unset=WAYLAND_DISPLAY --unset=XDG_RUNTIME_DIR
                          --unset=XDG_DATA_HOME --unset=SDL_VIDEODRIVER HOME=${home} ${prefix}/bin/moxil
                  WORKING_DIRECTORY ${empty} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "^moxil: cannot open a window: [^\n]*\n$")
    message(FATAL_ERROR "moxil with DISPLAY '${display}' (status ${rc}) did not end on one line:\n${out}${err}")
  endif()
  file(GLOB made ${home}/* ${home}/.* ${empty}/*)
  if(NOT made STREQUAL "")
    message(FATAL_ERROR "moxil without a display made ${made}")
  endif()
endforeach()

# The user workspace does not exist yet: it is made, and the program says where it starts.
must(${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${home} ${prefix}/bin/moxil-play ${SCRIPT}
     WORKING_DIRECTORY ${empty})
set(workspace ${home}/.local/share/moxil)
if(NOT ERR MATCHES "start directory ${workspace}")
  message(FATAL_ERROR "the start directory was not announced as ${workspace}: ${ERR}")
endif()
foreach(f moxil.qbf moxil.pal bgtile.til palbar.til moxil.gfx terrano.inf world.map tiles/01grass.til)
  if(NOT EXISTS ${workspace}/${f})
    message(FATAL_ERROR "the new workspace lacks ${f}")
  endif()
endforeach()
file(GLOB left ${empty}/*)
if(NOT left STREQUAL "")
  message(FATAL_ERROR "the empty directory was written to: ${left}")
endif()

must(${prefix}/bin/moxil --help)
if(NOT OUT MATCHES "usage: moxil")
  message(FATAL_ERROR "moxil --help: ${OUT}")
endif()
# Every program tells the same version and licence, and so does the metainfo.
set(version)
foreach(program moxil moxil-play moxil-convert)
  must(${prefix}/bin/${program} --version)
  if(NOT OUT MATCHES "^${program} ([0-9][0-9.]*)\n.*MIT License")
    message(FATAL_ERROR "${program} --version: ${OUT}")
  endif()
  if(version AND NOT CMAKE_MATCH_1 STREQUAL version)
    message(FATAL_ERROR "${program} --version says ${CMAKE_MATCH_1}, another program ${version}")
  endif()
  set(version ${CMAKE_MATCH_1})
endforeach()
file(READ ${prefix}/share/metainfo/org.moxil.Moxil.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<release version=\"${version}\"" OR NOT metainfo MATCHES "<project_license>MIT<")
  message(FATAL_ERROR "the metainfo's release or licence is not ${version}, MIT")
endif()

foreach(size 48 128 256)
  if(NOT EXISTS ${prefix}/share/icons/hicolor/${size}x${size}/apps/org.moxil.Moxil.png)
    message(FATAL_ERROR "no ${size} pixel icon installed")
  endif()
endforeach()
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  must(${DESKTOP_VALIDATE} ${prefix}/share/applications/org.moxil.Moxil.desktop)
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  must(${APPSTREAMCLI} validate --strict --no-net ${prefix}/share/metainfo/org.moxil.Moxil.metainfo.xml)
endif()
file(REMOVE_RECURSE ${WORK})
