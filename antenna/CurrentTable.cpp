#include "antenna/CurrentTable.h"

#include "pcvlib/PcvOperations.h"

char CurrentTableName[kCurrentTableNameSize] = {};

const char* QueryCurrentTable() {
  if (pcvlib::CallPcvGetCurrentTable(CurrentTableName) != 0) return nullptr;
  // The library writes at most 20 bytes and a NUL; the buffer's last byte
  // stays a NUL whatever it wrote, so a reader of the name stops inside it.
  CurrentTableName[kCurrentTableNameSize - 1] = '\0';
  return CurrentTableName;
}
