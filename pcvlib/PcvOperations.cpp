#include "pcvlib/PcvOperations.h"

#include "pcvlib/PcvApi.h"

namespace pcvlib {
namespace {

// Every operation's ordinal, in the order in which the table is bound.
constexpr Ordinal kOrdinals[kOperationCount] = {
    kOrdGetAttribute, kOrdNextAntenna,     kOrdGetMethod,         kOrdNameByNumber,
    kOrdNumberByCode, kOrdFindByName,      kOrdConvertHeight,     kOrdGetVariationGrid,
    kOrdCheckVariation, kOrdResolveAlias,  kOrdIsOpen,            kOrdOpen,
    kOrdConvertMethodHeight, kOrdSelectTable, kOrdGetCurrentTable, kOrdEnumTables,
};

// Entry n holds the address of the operation with ordinal n, or null.
void* g_table[kHighestOrdinal + 1] = {};

// The function type of each ordinal, taken from the library's own
// declarations so that the two can never disagree.
template <int O> struct Signature;
// The primary template has no definition, so using an ordinal that lacks a line here stops the
// build instead of calling through a guessed type.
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
  // The cast relies on code addresses fitting in a void*, as they do on POSIX and Windows. A null
  // entry stays null, which the callers test.
  return reinterpret_cast<typename Signature<O>::Type>(g_table[O]);
}

// Calls operation O, or yields `unbound` when it is not bound.
template <int O, typename... Args>
int Call(int unbound, Args... args) {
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

void Unbind() {
  for (void*& entry : g_table) entry = nullptr;
}

bool IsBound() {
  for (const Ordinal ordinal : kOrdinals) {
    if (g_table[ordinal] == nullptr) return false;
  }
  return true;
}

int PcvIsOpen() { return Call<kOrdIsOpen>(0); }
int PcvOpen(const char* path) { return Call<kOrdOpen>(-1, path); }
int PcvFindByName(const char* namingSystem, int reserved, AntennaRecord* record) {
  return Call<kOrdFindByName>(-1, namingSystem, reserved, record);
}
int PcvResolveAlias(const char* alias, char* databaseName) {
  return Call<kOrdResolveAlias>(-1, alias, databaseName);
}
int PcvNameByNumber(int number, char* name) { return Call<kOrdNameByNumber>(-1, number, name); }
int PcvNumberByCode(const char* code) { return Call<kOrdNumberByCode>(-1, code); }
int PcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record) {
  return Call<kOrdNextAntenna>(-1, namingSystem, cursor, record);
}
int PcvGetAttribute(const AntennaRecord* record, int id, void* value) {
  return Call<kOrdGetAttribute>(-1, record, id, value);
}
int PcvGetMethod(const AntennaRecord* record, int16_t methodId, MeasurementMethodRecord* method) {
  return Call<kOrdGetMethod>(-1, record, methodId, method);
}
int PcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId) {
  return Call<kOrdConvertHeight>(-1, height, result, record, methodId);
}
int PcvConvertMethodHeight(double height, double* result, const MeasurementMethodRecord* method) {
  return Call<kOrdConvertMethodHeight>(-1, height, result, method);
}
int PcvCheckVariation(const AntennaRecord* record) { return Call<kOrdCheckVariation>(-1, record); }
int PcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid) {
  return Call<kOrdGetVariationGrid>(-1, record, grid);
}
int PcvEnumTables(int selector, PhaseTableEntry* entry) {
  return Call<kOrdEnumTables>(-1, selector, entry);
}
int PcvGetCurrentTable(char* name) { return Call<kOrdGetCurrentTable>(-1, name); }
int PcvSelectTable(int32_t value) { return Call<kOrdSelectTable>(-1, value); }

}  // namespace pcvlib
