# Runs the C host on the plug-in and a copy of the real NGS file in a scratch
# directory (the host passes it by its plain file name). With REFERENCE_CHOST
# (the Linux build's host and plug-in), runs that one first and has the host
# under test compare its answers with the reference's.
# Usage: cmake -DCHOST=... -DPLUGIN=... -DNGS_FILE=... -DSCRATCH_DIR=...
#              [-DEMULATOR=wine -DREFERENCE_CHOST=... -DREFERENCE_PLUGIN=...] -P RunCHost.cmake
if(NOT EXISTS ${NGS_FILE})
  message(FATAL_ERROR "${NGS_FILE} is missing: install Debian's rtklib package")
endif()
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
get_filename_component(database ${NGS_FILE} NAME)
file(COPY ${NGS_FILE} DESTINATION ${SCRATCH_DIR})

set(compare)
if(REFERENCE_CHOST)
  execute_process(COMMAND ${REFERENCE_CHOST} ${REFERENCE_PLUGIN} ${SCRATCH_DIR} ${database}
                  OUTPUT_FILE ${SCRATCH_DIR}/reference.txt RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the reference host failed (${status}): ${errors}")
  endif()
  set(compare ${SCRATCH_DIR}/reference.txt)
endif()

execute_process(COMMAND ${EMULATOR} ${CHOST} ${PLUGIN} ${SCRATCH_DIR} ${database} ${compare}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the C host failed (${status}):\n${output}${errors}")
endif()
# Without a reference, the answers themselves: the lookup found the antenna,
# its first method is the phase-centre entry, and every call answered.
if(NOT compare)
  foreach(expected "loadapp 0\n" "by.name found\n" "method.0 0 255 Antenna Phase Center\n"
                   "pcc.30.45.status 0\n" "convert.-1.status 0\n" "unknown.name Unknown Ext\n")
    string(FIND "${output}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the C host's answers lack \"${expected}\":\n${output}")
    endif()
  endforeach()
endif()
message(STATUS "${output}")
