// The names under which the POSIX form of the library exports its
// operations, and binding by those names. The Windows form binds by ordinal
// alone and does not link this: only its tests do, to bind in-process
// stand-ins of the library.
#include "binding/PcvOperations.h"

namespace pcvlib {
namespace {

struct OrdinalName {
  int ordinal;
  const char* name;
};

constexpr OrdinalName kNames[kOperationCount] = {
    {kOrdGetAttribute, "PcvGetAttribute"},
    {kOrdNextAntenna, "PcvNextAntenna"},
    {kOrdGetMethod, "PcvGetMethod"},
    {kOrdNameByNumber, "PcvNameByNumber"},
    {kOrdNumberByCode, "PcvNumberByCode"},
    {kOrdFindByName, "PcvFindByName"},
    {kOrdConvertHeight, "PcvConvertHeight"},
    {kOrdGetVariationGrid, "PcvGetVariationGrid"},
    {kOrdCheckVariation, "PcvCheckVariation"},
    {kOrdResolveAlias, "PcvResolveAlias"},
    {kOrdIsOpen, "PcvIsOpen"},
    {kOrdOpen, "PcvOpen"},
    {kOrdConvertMethodHeight, "PcvConvertMethodHeight"},
    {kOrdSelectTable, "PcvSelectTable"},
    {kOrdGetCurrentTable, "PcvGetCurrentTable"},
    {kOrdEnumTables, "PcvEnumTables"},
};

// A name resolver and its context, seen as a resolver of ordinals.
struct NameLookup {
  Resolver resolve;
  void* context;
};

// The exported name of the operation with `ordinal`, or null.
const char* OperationName(int ordinal) {
  for (const OrdinalName& entry : kNames) {
    if (entry.ordinal == ordinal) return entry.name;
  }
  return nullptr;
}

void* ResolveByName(int ordinal, void* lookup) {
  const NameLookup& byName = *static_cast<const NameLookup*>(lookup);
  const char* name = OperationName(ordinal);
  return name != nullptr ? byName.resolve(name, byName.context) : nullptr;
}

}  // namespace

bool Bind(Resolver resolve, void* context) {
  NameLookup lookup{resolve, context};
  return BindOrdinals(&ResolveByName, &lookup);
}

}  // namespace pcvlib
