# The database library DLL exports each of its sixteen operations at the
# ordinal by which the component binds it.
# Usage: cmake -DOBJDUMP=... -DLIBRARY=PCVLIB32.dll -P CheckLibraryOrdinals.cmake
include(${CMAKE_CURRENT_LIST_DIR}/PeExports.cmake)

pe_exports(${OBJDUMP} ${LIBRARY} names ordinals)
set(expected
  PcvGetAttribute=3 PcvNextAntenna=5 PcvGetMethod=6 PcvNameByNumber=7 PcvNumberByCode=8
  PcvFindByName=10 PcvConvertHeight=11 PcvGetVariationGrid=14 PcvCheckVariation=30
  PcvResolveAlias=32 PcvIsOpen=37 PcvOpen=39 PcvConvertMethodHeight=41 PcvSelectTable=42
  PcvGetCurrentTable=43 PcvEnumTables=44)
foreach(pair IN LISTS expected)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 ordinal)
  list(FIND names ${name} index)
  if(index LESS 0)
    message(FATAL_ERROR "${LIBRARY} does not export ${name}")
  endif()
  list(GET ordinals ${index} found)
  if(NOT found EQUAL ordinal)
    message(FATAL_ERROR "${LIBRARY} exports ${name} at ordinal ${found}, not ${ordinal}")
  endif()
endforeach()
message(STATUS "${LIBRARY}: the sixteen operations at their ordinals")
