// The sixteen operations of the antenna database library, as it exports them
// by name on Linux. The component never calls these names directly: it binds
// them by ordinal into its operation table (binding/PcvOperations.h), so that
// any library with the same exports can stand in its place.
//
// Every operation returns a signed 32-bit integer, 0 for success unless noted.
// Texts are NUL-terminated; buffers and records belong to the caller.
// The library is not thread-safe: one caller at a time.
#ifndef PCVLIB_PCVAPI_H
#define PCVLIB_PCVAPI_H

#include <cstdint>

#include "pcvlib/PcvRecords.h"

#define PCVLIB_EXPORT __attribute__((visibility("default")))

extern "C" {

// Ordinal 37: non-zero while a database is open.
PCVLIB_EXPORT int PcvIsOpen(void);
// Ordinal 39: opens the database at `path` (null or empty: the default one).
// A failed open leaves the database that was open, open.
PCVLIB_EXPORT int PcvOpen(const char* path);
// Ordinal 10: finds record->name in `namingSystem` (null: every antenna) and
// fills the record. `reserved` is always 0.
PCVLIB_EXPORT int PcvFindByName(const char* namingSystem, int reserved, AntennaRecord* record);
// Ordinal 32: resolves an alias of at most 20 bytes into a 41-byte buffer.
PCVLIB_EXPORT int PcvResolveAlias(const char* alias, char* databaseName);
// Ordinal 7: writes the database name of `number` into a 44-byte buffer.
PCVLIB_EXPORT int PcvNameByNumber(int number, char* name);
// Ordinal 8: the antenna number of a code of at most 2 bytes; negative: none.
PCVLIB_EXPORT int PcvNumberByCode(const char* code);
// Ordinal 5: delivers the next antenna of `namingSystem` (null: every
// antenna). *cursor is 0 before the first call; the library advances it.
PCVLIB_EXPORT int PcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record);
// Ordinal 3: writes attribute `id` of the antenna into `value` (sizes in
// PcvRecords.h), never beyond the buffer that id calls for.
PCVLIB_EXPORT int PcvGetAttribute(const AntennaRecord* record, int id, void* value);
// Ordinal 6: fills the method record of method `methodId` (0..9).
PCVLIB_EXPORT int PcvGetMethod(const AntennaRecord* record, int16_t methodId, MeasurementMethodRecord* method);
// Ordinal 11: vertical ARP height from `height` measured with method `methodId`.
PCVLIB_EXPORT int PcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId);
// Ordinal 41: the same from the geometry of a method record.
PCVLIB_EXPORT int PcvConvertMethodHeight(double height, double* result, const MeasurementMethodRecord* method);
// Ordinal 30: 0 when the current table holds variations for the antenna.
PCVLIB_EXPORT int PcvCheckVariation(const AntennaRecord* record);
// Ordinal 14: fills the grid header; its arrays stay the library's and are
// valid until the next open or table selection.
PCVLIB_EXPORT int PcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid);
// Ordinal 44: selector 9 writes the first table entry, 10 the next one.
PCVLIB_EXPORT int PcvEnumTables(int selector, PhaseTableEntry* entry);
// Ordinal 43: writes the current table's name (at most 20 bytes) into a
// 24-byte buffer.
PCVLIB_EXPORT int PcvGetCurrentTable(char* name);
// Ordinal 42: makes table `value` current (its index in the table list).
PCVLIB_EXPORT int PcvSelectTable(int32_t value);

}  // extern "C"

#endif  // PCVLIB_PCVAPI_H
