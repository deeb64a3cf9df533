#include "factory/CAntennaFac.h"

#include "antenna/CurrentTable.h"
#include "antenna/UnknownAntenna.h"
#include "factory/LookupRules.h"
#include "factory/NamingSystem.h"
#include "binding/PcvOperations.h"
#include "binding/RecordField.h"
#include "platform/CodePage.h"

NyUnknown* CAntennaFac::Query(int interfaceId) {
  // Before LoadApp has stored the root there is nothing to forward to: such a
  // query yields null, as for an id that the root does not know.
  if (root == nullptr) return nullptr;
  return root->Query(interfaceId);
}

// The factory is static and lives until the module is unloaded.
int CAntennaFac::Release() { return 0; }

NyAntIter* CAntennaFac::CreateIterator(int namingSystem) {
  return lookup::CreateIterator(MapNamingSystem(namingSystem));
}

NyAntenna* CAntennaFac::FindByNameAndSuffix(const char* name, const char* suffix,
                                            int namingSystem) {
  return lookup::FindByNameAndSuffix(name, suffix, MapNamingSystem(namingSystem));
}

NyAntenna* CAntennaFac::FindByName(const char* name, int namingSystem) {
  return lookup::FindByName(name, MapNamingSystem(namingSystem));
}

NyAntenna* CAntennaFac::FindByAlias(const char* name, int namingSystem) {
  return lookup::FindByAlias(name, MapNamingSystem(namingSystem));
}

NyAntenna* CAntennaFac::FindByNumber(int number, int namingSystem) {
  return lookup::FindByNumber(number, MapNamingSystem(namingSystem));
}

NyAntenna* CAntennaFac::FindByCode(char* code, int namingSystem) {
  return lookup::FindByCode(code, MapNamingSystem(namingSystem));
}

const char* CAntennaFac::GetUnknownName() { return kUnknownAntennaName; }

const char* CAntennaFac::GetUnknownLongName() { return kUnknownAntennaLongName; }

int CAntennaFac::GetPhaseCenterMethod() { return kPhaseCenterMethodId; }

// The table operations go straight to the library: none of them needs an open
// database first. The list walk uses the library's shared first/next
// position, and every call is given the same entry buffer.

int CAntennaFac::GetTableCount(int* count) {
  PhaseTableEntry entry = {};
  int tables = 0;
  if (pcvlib::CallPcvEnumTables(kEnumTablesFirst, &entry) == 0) {
    tables = 1;
    while (pcvlib::CallPcvEnumTables(kEnumTablesNext, &entry) == 0) ++tables;
  }
  *count = tables;
  return 0;
}

int CAntennaFac::GetTable(int index, bool* flag, char* name, int nameSize, char* description,
                          int descriptionSize) {
  PhaseTableEntry entry = {};
  if (pcvlib::CallPcvEnumTables(kEnumTablesFirst, &entry) != 0) return -1;
  if (index < 0) {
    // A negative index names no entry: the walk goes on until the list ends.
    while (pcvlib::CallPcvEnumTables(kEnumTablesNext, &entry) == 0) {
    }
    return -1;
  }
  for (int step = 0; step < index; ++step) {
    if (pcvlib::CallPcvEnumTables(kEnumTablesNext, &entry) != 0) return -1;
  }
  *flag = entry.flag != 0;
  // Fields that the library filled to their whole width are read no further.
  platform::BoundedCopy(name, pcvlib::FieldText<kTableNameFieldSize>(entry.name).Text(), nameSize);
  platform::BoundedCopy(description,
                        pcvlib::FieldText<kTableDescriptionSize>(entry.description).Text(),
                        descriptionSize);
  return 0;
}

int CAntennaFac::GetCurrentTable(const char** name) {
  const char* current = QueryCurrentTable();
  if (current == nullptr) return -1;
  *name = current;
  return 0;
}

int CAntennaFac::SelectTable(int32_t value) {
  return pcvlib::CallPcvSelectTable(value) == 0 ? 0 : -1;
}
