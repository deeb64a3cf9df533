/*
 * Asks the library anew on each call; callers share one static buffer.
 */
#include "factory/CurrentTable.h"

#include "pcvlib/PcvOperations.h"

char CurrentTableName[kCurrentTableNameSize] = {};

const char* QueryCurrentTable() {
  return pcvlib::PcvGetCurrentTable(CurrentTableName) == 0 ? CurrentTableName : nullptr;
}
