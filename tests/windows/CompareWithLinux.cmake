# The Windows program under wine and the Linux program give the same output
# on the same databases: the same standard output byte for byte and the same
# exit status, command by command. Both run in one scratch directory on
# copies of the databases, named by relative paths. The one difference
# allowed is the path separator in the file names that check-db reports:
# each program writes its platform's ("broken\bad.pcv" on Windows).
# Usage: cmake -DLINUX_PROGRAM=... -DWINDOWS_PROGRAM=... -DEMULATOR=wine
#              -DFIXTURES=tests/program/fixtures -DNGS_FILE=... -DSCRATCH_DIR=... -P CompareWithLinux.cmake
file(REMOVE_RECURSE ${SCRATCH_DIR})
file(MAKE_DIRECTORY ${SCRATCH_DIR})
file(COPY ${FIXTURES}/db ${FIXTURES}/broken ${NGS_FILE} DESTINATION ${SCRATCH_DIR})
get_filename_component(ngs ${NGS_FILE} NAME)

set(commands
  "--db|db|show|TESTANT1"
  "--db|db|show|CHOKE_RING      SCIS|--by|name"
  "--db|db|--json|show|DM|--by|code"
  "--db|db|list"
  "--db|db|--system|velloran|list"
  "--db|db|pcc|TESTANT1|--el|30|--az|45"
  "--db|db|pcc|TESTANT1|--grid|--step|15"
  "--db|db|--table|BETA|--json|pcc|TESTANT1|--el|12.5|--az|200"
  "--db|db|tables"
  "--db|db|strings"
  "--db|db|show|NO SUCH ANTENNA"
  "--db|${ngs}|show|AOAD/M_T        NONE|--by|name"
  "--db|${ngs}|list"
  "--db|${ngs}|--json|pcc|AOAD/M_T        NONE|--by|name|--grid|--step|5"
  "--db|${ngs}|tables"
  "show|AOAD/M_T"
  "pcc|AOAD/M_T|--el|5|--az|359.5"
  "strings"
  "check-db|db"
  "check-db|broken"
  "check-db|${ngs}")

set(failures "")
set(compared 0)
foreach(command IN LISTS commands)
  string(REPLACE "|" ";" arguments "${command}")
  execute_process(COMMAND ${LINUX_PROGRAM} ${arguments} WORKING_DIRECTORY ${SCRATCH_DIR}
                  RESULT_VARIABLE linuxStatus OUTPUT_VARIABLE linuxOut ERROR_VARIABLE linuxErr)
  execute_process(COMMAND ${EMULATOR} ${WINDOWS_PROGRAM} ${arguments} WORKING_DIRECTORY ${SCRATCH_DIR}
                  RESULT_VARIABLE windowsStatus OUTPUT_VARIABLE windowsOut ERROR_VARIABLE windowsErr)
  if(arguments MATCHES "^check-db")
    string(REPLACE "\\" "/" windowsOut "${windowsOut}")
  endif()
  string(REPLACE ";" " " shown "${arguments}")
  if(NOT linuxStatus STREQUAL windowsStatus)
    string(APPEND failures "antfac ${shown}: exit status ${windowsStatus} on Windows, ${linuxStatus} on Linux\n${windowsErr}\n")
  elseif(NOT linuxOut STREQUAL windowsOut)
    string(APPEND failures "antfac ${shown}: the output differs\n--- Linux\n${linuxOut}--- Windows\n${windowsOut}\n")
  elseif(linuxOut STREQUAL "" AND linuxStatus EQUAL 0)
    string(APPEND failures "antfac ${shown}: no output on either platform\n")
  endif()
  math(EXPR compared "${compared} + 1")
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "antfac.exe and the Linux antfac agree on all ${compared} commands")
