// The component's binding of the antenna database library: a table of the
// library's sixteen operations indexed by ordinal number. The table is filled
// once when the module starts: BindLibrary loads the library file and binds
// its operations, by ordinal on Windows and by exported name elsewhere.
// BindOrdinals fills the table from any resolver of ordinals, Bind from any
// resolver of exported names (an in-process stand-in of the library is bound
// that way).
// Every call of the component into the library goes through the typed calls
// below.
//
// Each typed call is named Call + the export it reaches (CallPcvOpen reaches
// PcvOpen): a name of its own, so that a call through the table is never
// mistaken for, or resolved to, the library's export of the same name, whose
// declaration (pcvlib/PcvApi.h) is in scope where the binding is compiled.
//
// Calling through an unbound entry is a failure of that call: status
// operations return -1, CallPcvIsOpen returns 0 and CallPcvNumberByCode -1.
// Not thread-safe: the table is written only at start-up.
#ifndef ANTFAC_PCVLIB_PCVOPERATIONS_H
#define ANTFAC_PCVLIB_PCVOPERATIONS_H

#include <cstdint>

#include "pcvlib/PcvRecords.h"

namespace pcvlib {

// Ordinal numbers of the library's operations. Explicit values: they are the
// binary contract with the library.
enum Ordinal : int {
  kOrdGetAttribute = 3,
  kOrdNextAntenna = 5,
  kOrdGetMethod = 6,
  kOrdNameByNumber = 7,
  kOrdNumberByCode = 8,
  kOrdFindByName = 10,
  kOrdConvertHeight = 11,
  kOrdGetVariationGrid = 14,
  kOrdCheckVariation = 30,
  kOrdResolveAlias = 32,
  kOrdIsOpen = 37,
  kOrdOpen = 39,
  kOrdConvertMethodHeight = 41,
  kOrdSelectTable = 42,
  kOrdGetCurrentTable = 43,
  kOrdEnumTables = 44,
};

constexpr int kOperationCount = 16;

// Looks up the operation with `ordinal`; returns its address or null.
using OrdinalResolver = void* (*)(int ordinal, void* context);

// Fills the table from `resolve`. Returns true when all sixteen operations
// were found; the ones that were not stay unbound.
bool BindOrdinals(OrdinalResolver resolve, void* context);

// Loads the library file `fileName` (a plain file name is looked for in the
// directory of the module that holds this code first, then as the platform's
// loader searches) and binds its operations: by ordinal on Windows, by
// exported name elsewhere. Returns false when the file does not load or an
// operation is missing.
bool BindLibrary(const char* fileName);

// Binding by exported name (ExportNames.cpp): how the POSIX form of
// the library is bound, and how tests bind in-process stand-ins. The Windows
// form of the component does not contain it.
//
// Looks up an exported name; returns the address or null.
using Resolver = void* (*)(const char* name, void* context);

// BindOrdinals through the export name of each ordinal.
bool Bind(Resolver resolve, void* context);

// Clears every entry.
void Unbind();

// Typed calls through the table, one per operation, with the library's
// arguments in the library's order.
int CallPcvIsOpen();
int CallPcvOpen(const char* path);
int CallPcvFindByName(const char* namingSystem, int reserved, AntennaRecord* record);
int CallPcvResolveAlias(const char* alias, char* databaseName);
int CallPcvNameByNumber(int number, char* name);
int CallPcvNumberByCode(const char* code);
int CallPcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record);
int CallPcvGetAttribute(const AntennaRecord* record, int id, void* value);
int CallPcvGetMethod(const AntennaRecord* record, int16_t methodId,
                     MeasurementMethodRecord* method);
int CallPcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId);
int CallPcvConvertMethodHeight(double height, double* result,
                               const MeasurementMethodRecord* method);
int CallPcvCheckVariation(const AntennaRecord* record);
int CallPcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid);
int CallPcvEnumTables(int selector, PhaseTableEntry* entry);
int CallPcvGetCurrentTable(char* name);
int CallPcvSelectTable(int32_t value);

}  // namespace pcvlib

#endif  // ANTFAC_PCVLIB_PCVOPERATIONS_H
