# Paths in the process's ANSI code page under wine, as database folder,
# table file, the executable's folder for AntFac.ini and the working
# directory: code page 1252 (é, €, œ) always, and code page 932 (Japanese)
# with LOCALE_DIR, a folder holding the compiled Linux locale ja_JP.UTF-8
# that makes wine's code page 932 (scripts/test-windows.sh makes it). The 932
# names are written with and without a trail byte 0x5C ("表" is 0x95 0x5C,
# "日本" has none), which a search for the last backslash would take for a
# separator. Each case is the C host's start of the plug-in with a setting
# (chost --settings), which prints "setting LENGTH LOADAPP TABLES"; the
# fallback cases give a setting that names nothing, so that the database
# comes from the AntFac.ini found. Last, the program unpacked into a folder
# of a non-ASCII name opens its default database.
# Usage: cmake -DEMULATOR=wine -DCHOST=... -DPLUGIN=... -DSTAGE_DIR=... -DNGS_FILE=...
#              -DSCRATCH_DIR=... [-DLOCALE_DIR=...] -P CodePagePaths.cmake
file(REMOVE_RECURSE ${SCRATCH_DIR})
get_filename_component(chostName ${CHOST} NAME)

# Runs CHOST_PATH in DIRECTORY with the settings, in the environment of the
# code page, and checks the lines it prints.
function(start_plugin label environment chostPath directory expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${EMULATOR} ${chostPath} ${PLUGIN} ${directory}
                          --settings ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
    message(SEND_ERROR "${label}: the C host gave (${status}):\n${output}${errors}expected:\n${expected}")
  else()
    message(STATUS "${label}:\n${output}")
  endif()
endfunction()

# One code page: NAMES holds folder names, TABLE a table file's name, EXE_DIR
# and WORK_DIR the executable's and the working directory's folders (paths
# below the scratch folder), LENGTHS the settings' lengths in that code page.
function(code_page label environment folderA folderB table exeDir exeName workDir lengths)
  set(root ${SCRATCH_DIR}/${label})
  file(MAKE_DIRECTORY ${root}/db "${root}/${folderA}" "${root}/${folderB}" "${root}/${exeDir}" "${root}/${workDir}"
                      ${root}/plain)
  foreach(folder db "${folderA}" "${folderB}")
    file(COPY ${NGS_FILE} DESTINATION "${root}/${folder}")
  endforeach()
  file(COPY_FILE ${NGS_FILE} "${root}/${table}")
  # The fallback file names the ASCII folder db by its absolute path (wine's
  # drive Z: is the Linux root).
  file(WRITE "${root}/${workDir}/AntFac.ini" "Z:${root}/db\r\n")
  file(WRITE "${root}/${exeDir}/AntFac.ini" "Z:${root}/db\r\n")
  file(COPY_FILE ${CHOST} "${root}/${exeDir}/${exeName}")

  list(GET lengths 0 lengthA)
  list(GET lengths 1 lengthB)
  list(GET lengths 2 lengthTable)
  start_plugin("${label}: database folders and a table file" "${environment}" ${CHOST} ${root}
               "setting ${lengthA} 0 1\nsetting ${lengthB} 0 1\nsetting ${lengthTable} 0 1\n"
               "${folderA}" "${folderB}" "${table}")
  start_plugin("${label}: AntFac.ini in the working directory" "${environment}" ${CHOST} "${root}/${workDir}"
               "setting 7 0 1\n" missing)
  start_plugin("${label}: AntFac.ini beside the executable" "${environment}" "${root}/${exeDir}/${exeName}"
               ${root}/plain "setting 7 0 1\n" missing)
endfunction()

code_page(cp1252 "LANG=C.UTF-8" "Données é€œ" "œuvre" "é€œ.pcv" "José €œ" "probe é.exe" "é€œ dir" "11;5;7")

if(LOCALE_DIR)
  set(japanese "LOCPATH=${LOCALE_DIR}" "LANG=ja_JP.UTF-8" "LC_ALL=ja_JP.UTF-8")
  code_page(cp932 "${japanese}" "日本" "作業表" "表.pcv" "日本/表" "probe表.exe" "日本/作業表" "4;6;6")
else()
  message(STATUS "code page 932 not run: no LOCALE_DIR with the locale ja_JP.UTF-8")
endif()

# The program unpacked into a folder of a non-ASCII name finds its plug-in,
# its library and its default database there.
set(unpacked "${SCRATCH_DIR}/José/bin")
file(MAKE_DIRECTORY "${unpacked}")
foreach(file antfac.exe AntFac.dll PCVLIB32.dll)
  file(COPY_FILE ${STAGE_DIR}/bin/${file} "${unpacked}/${file}")
endforeach()
file(COPY ${STAGE_DIR}/share DESTINATION "${SCRATCH_DIR}/José")
execute_process(COMMAND ${EMULATOR} "${unpacked}/antfac.exe" show AOAD/M_T WORKING_DIRECTORY ${SCRATCH_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "AOAD/M_T")
  message(SEND_ERROR "the program in José\\bin (${status}):\n${output}${errors}")
else()
  message(STATUS "the program in José\\bin: show AOAD/M_T exits 0")
endif()
