# Runs one moxil-play script in a fresh copy of the workspace; screenshots stay in RUNDIR.
file(REMOVE_RECURSE ${RUNDIR})
file(COPY ${WORKSPACE}/ DESTINATION ${RUNDIR})
execute_process(COMMAND ${PLAY} ${SCRIPT} WORKING_DIRECTORY ${RUNDIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "moxil-play ${SCRIPT} failed (${rc})")
endif()
