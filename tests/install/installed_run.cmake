# Installs the build into a fresh prefix and uses it as a user would: the installed moxil-play
# started in an empty directory makes the user workspace from the installed data and draws the
# welcome box; --help and --version answer; the desktop entry and metainfo validate.
# Needs BUILD (the build tree), WORK (a scratch folder) and SCRIPT (the welcome check).
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(home ${WORK}/home)
set(empty ${WORK}/empty)
file(MAKE_DIRECTORY ${home} ${empty})

include(${CMAKE_CURRENT_LIST_DIR}/must.cmake)

must(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})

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
must(${prefix}/bin/moxil-play --version)
if(NOT OUT MATCHES "^moxil-play [0-9]")
  message(FATAL_ERROR "moxil-play --version: ${OUT}")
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
  must(${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/org.moxil.Moxil.metainfo.xml)
endif()
file(REMOVE_RECURSE ${WORK})
