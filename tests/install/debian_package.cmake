# Makes the Debian package, checks it with lintian (no errors, no warnings), and installs and
# removes it with dpkg in a private root and database, so the machine's own is never touched.
# A tool that is absent skips its check. Needs BUILD and WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

include(${CMAKE_CURRENT_LIST_DIR}/must.cmake)

find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message(STATUS "no dpkg-deb: the package is not made")
  return()
endif()
must(${CMAKE_COMMAND} -E chdir ${BUILD} cpack -G DEB -B ${WORK}/out)
file(GLOB deb ${WORK}/out/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} packages: ${deb}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} ${deb} OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(out MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian:\n${out}")
  endif()
endif()

find_program(DPKG dpkg)
if(DPKG)
  set(root ${WORK}/root)
  set(admin ${WORK}/admin)
  file(MAKE_DIRECTORY ${root} ${admin}/updates ${admin}/info)
  file(TOUCH ${admin}/status ${admin}/available)
  # The private database knows none of the libraries the package depends on.
  set(dpkg ${DPKG} --admindir=${admin} --instdir=${root} --force-depends --force-not-root --force-script-chrootless
      --no-triggers --log=${WORK}/dpkg.log)
  must(${dpkg} -i ${deb})
  foreach(f usr/bin/moxil usr/bin/moxil-play usr/share/moxil/moxil.qbf
            usr/share/applications/org.moxil.Moxil.desktop usr/share/man/man1/moxil.1.gz
            usr/bin/moxil-convert usr/share/man/man1/moxil-convert.1.gz)
    if(NOT EXISTS ${root}/${f})
      message(FATAL_ERROR "dpkg -i did not install ${f}")
    endif()
  endforeach()
  must(${dpkg} --purge moxil)
  file(GLOB_RECURSE left ${root}/*)
  if(NOT left STREQUAL "")
    message(FATAL_ERROR "files left after removal: ${left}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
