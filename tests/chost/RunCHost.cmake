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

# Setting 8 of 1, 15, 16, 300 and 1,000 bytes, each a path to a folder that
# holds the NGS file. The long ones climb in and out of an empty folder
# ("x/../") before the folder's name, so that no text cut short of its end
# names that folder: a prefix names nothing, or an empty folder, which does
# not open. They work in a folder of their own, which holds no table.
set(work ${SCRATCH_DIR}/settings)
file(MAKE_DIRECTORY ${work}/x)
set(settings)
set(expected)
foreach(length 1 15 16 300 1000)
  if(length LESS 20)
    string(REPEAT "d" ${length} setting)
    set(folder ${setting})
  else()
    math(EXPR climbs "(${length} - 20) / 5")
    string(REPEAT "x/../" ${climbs} climb)
    string(LENGTH "${length}" digits)
    math(EXPR padding "${length} - 5 * ${climbs} - ${digits}")
    string(REPEAT "e" ${padding} name)
    set(folder ${name}${length})
    set(setting ${climb}${folder})
  endif()
  string(LENGTH "${setting}" actual)
  if(NOT actual EQUAL length)
    message(FATAL_ERROR "the setting of ${length} bytes came out as ${actual}")
  endif()
  file(MAKE_DIRECTORY ${work}/${folder})
  file(COPY ${NGS_FILE} DESTINATION ${work}/${folder})
  list(APPEND settings ${setting})
  string(APPEND expected "setting ${length} 0 1\n")
endforeach()
execute_process(COMMAND ${EMULATOR} ${CHOST} ${PLUGIN} ${work} --settings ${settings}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the C host's settings (${status}):\n${output}${errors}expected:\n${expected}")
endif()
message(STATUS "${output}")
