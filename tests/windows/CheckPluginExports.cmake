# The plug-in DLL's tables, from the MinGW tools: it exports LoadApp by its
# plain name and AntennaFactory's copy assignment and nothing else; it
# imports nothing of the database library (bound at run time by ordinal),
# and no text in it names a library operation; its string table holds the
# three texts, English (United States). (Its symbols name the binding's own
# typed calls, CallPcv...; no text in it is an export name of the library.)
# Usage: cmake -DOBJDUMP=... -DWINDRES=... -DPLUGIN=AntFac.dll -P CheckPluginExports.cmake
include(${CMAKE_CURRENT_LIST_DIR}/PeExports.cmake)

pe_exports(${OBJDUMP} ${PLUGIN} names ordinals)
set(expected LoadApp _ZN14AntennaFactoryaSERKS_ "??4AntennaFactory@@QAEAAV0@ABV0@@Z")
list(SORT names)
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${PLUGIN} exports [${names}], expected [${expected}]")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PLUGIN} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${dump}")
foreach(entry IN LISTS imported)
  if(entry MATCHES "[Pp][Cc][Vv][Ll][Ii][Bb]")
    message(FATAL_ERROR "${PLUGIN} imports the database library: ${entry}")
  endif()
endforeach()
file(STRINGS ${PLUGIN} operationNames REGEX "^Pcv(IsOpen|Open|FindByName|ResolveAlias|NameByNumber|NumberByCode|NextAntenna|GetAttribute|GetMethod|ConvertHeight|ConvertMethodHeight|CheckVariation|GetVariationGrid|EnumTables|GetCurrentTable|SelectTable)$")
if(operationNames)
  message(FATAL_ERROR "${PLUGIN} names library operations: ${operationNames}")
endif()

execute_process(COMMAND ${WINDRES} -J coff -O rc -i ${PLUGIN} OUTPUT_VARIABLE resources RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read the resources of ${PLUGIN}")
endif()
# LANG_ENGLISH is 9, SUBLANG_ENGLISH_US 1.
if(NOT resources MATCHES "LANGUAGE 9, 1\n")
  message(FATAL_ERROR "${PLUGIN}'s string table is not English (United States):\n${resources}")
endif()
foreach(entry "19950, \"Quellon Phase Center Table \\(PCT\\)\"" "19951, \"NGS Phase Center Table\""
              "19952, \"Antenna Phase Center\"")
  if(NOT resources MATCHES "STRINGTABLE\nBEGIN\n[^E]*  ${entry}\n")
    message(FATAL_ERROR "${PLUGIN}'s string table lacks ${entry}:\n${resources}")
  endif()
endforeach()
message(STATUS "${PLUGIN} exports exactly ${names}, imports no database library, holds the three strings")
