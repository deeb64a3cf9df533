# run_step(<what> <command>...): runs a step of a consumer test in
# SCRATCH_DIR, fails the test naming <what> with the step's output when it
# fails, and leaves its standard output in `output`.
function(run_step what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${SCRATCH_DIR}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${output}${errors}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()
