# Runs one moxil-play script in a fresh copy of the workspace; screenshots stay in RUNDIR.
# A folder beside the script named <script>.files holds its fixture files, copied in as well.
file(REMOVE_RECURSE ${RUNDIR})
file(COPY ${WORKSPACE}/ DESTINATION ${RUNDIR})
get_filename_component(name ${SCRIPT} NAME_WE)
get_filename_component(dir ${SCRIPT} DIRECTORY)
if(IS_DIRECTORY ${dir}/${name}.files)
  file(COPY ${dir}/${name}.files/ DESTINATION ${RUNDIR})
endif()
execute_process(COMMAND ${PLAY} ${SCRIPT} WORKING_DIRECTORY ${RUNDIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "moxil-play ${SCRIPT} failed (${rc})")
endif()
