#include "binding/PcvOperations.h"

#include "binding/LoadedLibrary.h"
#include "pcvlib/PcvApi.h"
#include "platform/DynamicLibrary.h"

namespace pcvlib {

namespace {

constexpr int kHighestOrdinal = 44;

// Entry n holds the address of the operation with ordinal n, or null.
void* g_table[kHighestOrdinal + 1] = {};

// Every operation's ordinal, in the order in which the table is bound.
constexpr Ordinal kOrdinals[kOperationCount] = {
    kOrdGetAttribute,    kOrdNextAntenna,    kOrdGetMethod,           kOrdNameByNumber,
    kOrdNumberByCode,    kOrdFindByName,     kOrdConvertHeight,       kOrdGetVariationGrid,
    kOrdCheckVariation,  kOrdResolveAlias,   kOrdIsOpen,              kOrdOpen,
    kOrdConvertMethodHeight, kOrdSelectTable, kOrdGetCurrentTable,    kOrdEnumTables,
};

// The function type of each ordinal, taken from the library's own
// declarations so that the two can never disagree.
template <int O> struct Signature;
template <> struct Signature<kOrdIsOpen> { using Type = decltype(&::PcvIsOpen); };
template <> struct Signature<kOrdOpen> { using Type = decltype(&::PcvOpen); };
template <> struct Signature<kOrdFindByName> { using Type = decltype(&::PcvFindByName); };
template <> struct Signature<kOrdResolveAlias> { using Type = decltype(&::PcvResolveAlias); };
template <> struct Signature<kOrdNameByNumber> { using Type = decltype(&::PcvNameByNumber); };
template <> struct Signature<kOrdNumberByCode> { using Type = decltype(&::PcvNumberByCode); };
template <> struct Signature<kOrdNextAntenna> { using Type = decltype(&::PcvNextAntenna); };
template <> struct Signature<kOrdGetAttribute> { using Type = decltype(&::PcvGetAttribute); };
template <> struct Signature<kOrdGetMethod> { using Type = decltype(&::PcvGetMethod); };
template <> struct Signature<kOrdConvertHeight> { using Type = decltype(&::PcvConvertHeight); };
template <> struct Signature<kOrdConvertMethodHeight> { using Type = decltype(&::PcvConvertMethodHeight); };
template <> struct Signature<kOrdCheckVariation> { using Type = decltype(&::PcvCheckVariation); };
template <> struct Signature<kOrdGetVariationGrid> { using Type = decltype(&::PcvGetVariationGrid); };
template <> struct Signature<kOrdEnumTables> { using Type = decltype(&::PcvEnumTables); };
template <> struct Signature<kOrdGetCurrentTable> { using Type = decltype(&::PcvGetCurrentTable); };
template <> struct Signature<kOrdSelectTable> { using Type = decltype(&::PcvSelectTable); };

template <int O>
typename Signature<O>::Type Entry() {
  return reinterpret_cast<typename Signature<O>::Type>(g_table[O]);
}

// Calls operation O, or yields `unbound` when it is not bound.
template <int O, typename... Args>
int CallEntry(int unbound, Args... args) {
  auto operation = Entry<O>();
  return operation ? operation(args...) : unbound;
}

}  // namespace

bool BindOrdinals(OrdinalResolver resolve, void* context) {
  bool complete = true;
  for (const Ordinal ordinal : kOrdinals) {
    g_table[ordinal] = resolve(ordinal, context);
    if (g_table[ordinal] == nullptr) complete = false;
  }
  return complete;
}

bool BindLibrary(const char* fileName) {
  // The handle is kept for the life of the process: the table points into it.
  const platform::LibraryHandle library =
      platform::LoadLibraryBeside(reinterpret_cast<const void*>(&BindLibrary), fileName);
  if (library == nullptr) {
    Unbind();
    return false;
  }
  return BindLoadedLibrary(library);
}

void Unbind() {
  for (void*& entry : g_table) entry = nullptr;
}

int CallPcvIsOpen() { return CallEntry<kOrdIsOpen>(0); }
int CallPcvOpen(const char* path) { return CallEntry<kOrdOpen>(-1, path); }
int CallPcvFindByName(const char* namingSystem, int reserved, AntennaRecord* record) {
  return CallEntry<kOrdFindByName>(-1, namingSystem, reserved, record);
}
int CallPcvResolveAlias(const char* alias, char* databaseName) {
  return CallEntry<kOrdResolveAlias>(-1, alias, databaseName);
}
int CallPcvNameByNumber(int number, char* name) {
  return CallEntry<kOrdNameByNumber>(-1, number, name);
}
int CallPcvNumberByCode(const char* code) { return CallEntry<kOrdNumberByCode>(-1, code); }
int CallPcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record) {
  return CallEntry<kOrdNextAntenna>(-1, namingSystem, cursor, record);
}
int CallPcvGetAttribute(const AntennaRecord* record, int id, void* value) {
  return CallEntry<kOrdGetAttribute>(-1, record, id, value);
}
int CallPcvGetMethod(const AntennaRecord* record, int16_t methodId,
                     MeasurementMethodRecord* method) {
  return CallEntry<kOrdGetMethod>(-1, record, methodId, method);
}
int CallPcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId) {
  return CallEntry<kOrdConvertHeight>(-1, height, result, record, methodId);
}
int CallPcvConvertMethodHeight(double height, double* result,
                               const MeasurementMethodRecord* method) {
  return CallEntry<kOrdConvertMethodHeight>(-1, height, result, method);
}
int CallPcvCheckVariation(const AntennaRecord* record) {
  return CallEntry<kOrdCheckVariation>(-1, record);
}
int CallPcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid) {
  return CallEntry<kOrdGetVariationGrid>(-1, record, grid);
}
int CallPcvEnumTables(int selector, PhaseTableEntry* entry) {
  return CallEntry<kOrdEnumTables>(-1, selector, entry);
}
int CallPcvGetCurrentTable(char* name) { return CallEntry<kOrdGetCurrentTable>(-1, name); }
int CallPcvSelectTable(int32_t value) { return CallEntry<kOrdSelectTable>(-1, value); }

}  // namespace pcvlib
