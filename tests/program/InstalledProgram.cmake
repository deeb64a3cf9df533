# Runs the antfac installed in PREFIX from SCRATCH_DIR/elsewhere (not its
# own directory): list on the default database must show a real antenna,
# show must find it, the string table must be reachable, a slant reduction
# on FIXTURE_DB must give the published example's value, and --version must
# name the project's VERSION for the program and the installed library.
# BINDIR is the bin directory relative to the prefix; the manual page must
# be in MANDIR/man1 and the bash completion in DATADIR/bash-completion/completions.
# For the Windows form, PROGRAM is antfac.exe and EMULATOR runs it (wine):
# there the installed bin directory is the folder that a user unzips, with
# both DLLs beside the program.
file(REMOVE_RECURSE ${SCRATCH_DIR})
set(elsewhere ${SCRATCH_DIR}/elsewhere)
file(MAKE_DIRECTORY ${elsewhere})

if(NOT PROGRAM)
  set(PROGRAM antfac)
endif()
set(program ${PREFIX}/${BINDIR}/${PROGRAM})
if(NOT EXISTS ${program})
  message(FATAL_ERROR "the program was not installed as ${program}")
endif()

execute_process(COMMAND ${EMULATOR} ${program} --json list WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE listed ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installed `antfac --json list` exited ${status}: ${errors}")
endif()
string(JSON count LENGTH "${listed}")
set(real "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${listed}" ${index} name)
  if(NOT name STREQUAL "Unknown Ext")
    set(real "${name}")
    break()
  endif()
endforeach()
if(real STREQUAL "")
  message(FATAL_ERROR "the installed default database lists no real antenna: ${listed}")
endif()

execute_process(COMMAND ${EMULATOR} ${program} show --by name "${real}" WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE shown ERROR_VARIABLE errors)
string(FIND "${shown}" "name: ${real}\n" found)
if(NOT status EQUAL 0 OR found EQUAL -1)
  message(FATAL_ERROR "installed `antfac show` of \"${real}\" exited ${status}: ${shown}${errors}")
endif()

execute_process(COMMAND ${EMULATOR} ${program} strings WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE strings ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT strings MATCHES "19952  Antenna Phase Center")
  message(FATAL_ERROR "installed `antfac strings` exited ${status}: ${strings}${errors}")
endif()
execute_process(COMMAND ${EMULATOR} ${program} --db ${FIXTURE_DB} slant CR-SCIS 1.8527 --method 1
                WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE slant ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT slant MATCHES "vertical height 1\\.8429 from slant 1\\.8527, method 1 ")
  message(FATAL_ERROR "installed `antfac slant` on the fixture database exited ${status}: ${slant}${errors}")
endif()
execute_process(COMMAND ${EMULATOR} ${program} --version WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status OUTPUT_VARIABLE versions ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT versions STREQUAL "antfac ${VERSION}\nlibpcvlib ${VERSION}\n")
  message(FATAL_ERROR "installed `antfac --version` exited ${status}: ${versions}${errors}")
endif()
foreach(installed ${MANDIR}/man1/antfac.1 ${DATADIR}/bash-completion/completions/antfac)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "${installed} was not installed under ${PREFIX}")
  endif()
endforeach()
message(STATUS "installed antfac shows \"${real}\" from ${elsewhere}")
