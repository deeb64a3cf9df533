// Records exchanged between the antenna component and the antenna database
// library. They are byte layouts shared by both sides: every offset, width
// and gap below is part of the contract, locked by static_assert. Integers
// are little-endian two's complement, float/double IEEE 754. A text field
// holds a NUL-terminated multi-byte text that ends inside the field.
//
// The layouts are those of a 32-bit process. In a 64-bit process only
// PhaseGridRecord differs, because its two addresses are 8 bytes wide; that
// layout is documented and locked below as well.
#ifndef PCVLIB_PCVRECORDS_H
#define PCVLIB_PCVRECORDS_H

#include <cstddef>
#include <cstdint>

// Field widths, in bytes, NUL included.
enum : int {
  kAntennaNameSize = 41,        // AntennaRecord::name: 40 bytes of text
  kAntennaLongNameSize = 43,    // AntennaRecord::longName
  kMethodListSize = 10,         // AntennaRecord::methods
  kMethodTitleSize = 88,        // MeasurementMethodRecord::title
  kTableNameFieldSize = 82,     // PhaseTableEntry::name
  kTableDescriptionSize = 84,   // PhaseTableEntry::description
  kCurrentTableNameSize = 24,   // buffer of PcvGetCurrentTable
  kCurrentTableNameMax = 20,    // longest current table name, NUL excluded
  kNumberNameSize = 44,         // buffer of PcvNameByNumber
};

// AntennaRecord, 132 bytes. Filled by PcvFindByName and PcvNextAntenna; the
// library knows an antenna again by the record's contents.
//
// | offset | width | field         | meaning                                       |
// |      0 |    41 | name          | database name; the key of PcvFindByName       |
// |     41 |    43 | longName      | second name                                   |
// |     84 |     4 | number        | antenna number, signed                        |
// |     88 |     4 | defaultMethod | id of the default measurement method          |
// |     92 |    40 | methods       | ten method ids; ends before the first id      |
// |        |       |               | outside 0..9 (-1 is the end marker)           |
struct AntennaRecord {
  char name[kAntennaNameSize];
  char longName[kAntennaLongNameSize];
  int32_t number;
  int32_t defaultMethod;
  int32_t methods[kMethodListSize];
};

// MeasurementMethodRecord, 112 bytes. Filled by PcvGetMethod, read back by
// PcvConvertMethodHeight. Lengths are in the unit of the host's heights.
//
// | offset | width | field            | meaning                                    |
// |      0 |     8 | horizontalRadius | r: horizontal leg of the slant reduction   |
// |      8 |     8 | verticalOffset   | v: subtracted for the phase-centre entry   |
// |     16 |     8 | slantOffset      | a: added to a slant-measured height        |
// |     24 |    88 | title            | the method's title                         |
struct MeasurementMethodRecord {
  double horizontalRadius;
  double verticalOffset;
  double slantOffset;
  char title[kMethodTitleSize];
};

// PhaseGridRecord: header of an antenna's phase-centre model for the current
// table. Filled by PcvGetVariationGrid; the arrays stay the library's.
//
// 32-bit layout, 44 bytes:
// | offset | width | field         | meaning                                       |
// |      0 |     4 | hasSecondGrid | non-zero: grid2 and offset2 are valid         |
// |      4 |    12 | offset1       | north, east, up of frequency 1, millimetres   |
// |     16 |    12 | offset2       | north, east, up of frequency 2, millimetres   |
// |     28 |     4 | grid1         | value array of frequency 1 (float, mm)        |
// |     32 |     4 | grid2         | value array of frequency 2                    |
// |     36 |     2 | elevStart     | elevation of row 0, whole degrees             |
// |     38 |     2 | elevEnd       | elevation the grid reaches, whole degrees     |
// |     40 |     2 | elevStep      | row spacing, whole degrees                    |
// |     42 |     2 | azimuthStep   | column spacing, whole degrees; <= 0: 1 column |
//
// 64-bit layout, 56 bytes: the same fields in the same order with natural
// alignment: 4 bytes of padding at 28, grid1 at 32, grid2 at 40 (8 bytes
// each), elevStart 48, elevEnd 50, elevStep 52, azimuthStep 54.
//
// Array layout: rows = (elevEnd - elevStart) / elevStep + 1 and columns =
// 360 / azimuthStep + 1 (1 when azimuthStep <= 0), integer division; the
// value of row i (elevation elevStart + i*elevStep) and column j (azimuth
// j*azimuthStep, clockwise from north) is at index i*columns + j.
// Invariants: elevStep > 0, elevEnd > 0, elevEnd >= elevStart.
struct PhaseGridRecord {
  int32_t hasSecondGrid;
  float offset1[3];
  float offset2[3];
  float* grid1;
  float* grid2;
  int16_t elevStart;
  int16_t elevEnd;
  int16_t elevStep;
  int16_t azimuthStep;
};

// PhaseTableEntry, 168 bytes: one entry of the phase-centre table list,
// written by PcvEnumTables.
//
// | offset | width | field       | meaning                                |
// |      0 |     2 | flag        | the component reports flag != 0        |
// |      2 |    82 | name        | the table's name (at most 20 bytes)    |
// |     84 |    84 | description | the table's description                |
struct PhaseTableEntry {
  int16_t flag;
  char name[kTableNameFieldSize];
  char description[kTableDescriptionSize];
};

// Attribute ids of PcvGetAttribute, with the buffer each needs.
enum : int {
  kAttrManufacturer = 2,     // text, 44-byte buffer
  kAttrShortCode = 5,        // text of at most 3 bytes, 4-byte buffer
  kAttrNumber = 7,           // int16
  kAttrPhaseCenterMethod = 9,  // int16: method id used for the phase centre
  kAttrDisplayName = 10,     // text, 44-byte buffer
  kAttrCalibration = 20,     // text, 44-byte buffer
  kAttrRemark = 21,          // text of at most 259 bytes, 260-byte buffer
  kAttrFlag = 22,            // int16: 1 means true
  kAttrSuffix = 23,          // text, 44-byte buffer: the name suffix
};

enum : int {
  kAttrTextSize = 44,
  kAttrShortCodeSize = 4,
  kAttrRemarkSize = 260,
};

// Selectors of PcvEnumTables.
enum : int { kEnumTablesFirst = 9, kEnumTablesNext = 10 };

static_assert(sizeof(AntennaRecord) == 132, "AntennaRecord is 132 bytes");
static_assert(offsetof(AntennaRecord, name) == 0, "");
static_assert(offsetof(AntennaRecord, longName) == 41, "");
static_assert(offsetof(AntennaRecord, number) == 84, "");
static_assert(offsetof(AntennaRecord, defaultMethod) == 88, "");
static_assert(offsetof(AntennaRecord, methods) == 92, "");

static_assert(sizeof(MeasurementMethodRecord) == 112, "MeasurementMethodRecord is 112 bytes");
static_assert(offsetof(MeasurementMethodRecord, horizontalRadius) == 0, "");
static_assert(offsetof(MeasurementMethodRecord, verticalOffset) == 8, "");
static_assert(offsetof(MeasurementMethodRecord, slantOffset) == 16, "");
static_assert(offsetof(MeasurementMethodRecord, title) == 24, "");

static_assert(sizeof(PhaseTableEntry) == 168, "PhaseTableEntry is 168 bytes");
static_assert(offsetof(PhaseTableEntry, flag) == 0, "");
static_assert(offsetof(PhaseTableEntry, name) == 2, "");
static_assert(offsetof(PhaseTableEntry, description) == 84, "");

static_assert(offsetof(PhaseGridRecord, hasSecondGrid) == 0, "");
static_assert(offsetof(PhaseGridRecord, offset1) == 4, "");
static_assert(offsetof(PhaseGridRecord, offset2) == 16, "");
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(PhaseGridRecord) == 44, "32-bit PhaseGridRecord is 44 bytes");
static_assert(offsetof(PhaseGridRecord, grid1) == 28, "");
static_assert(offsetof(PhaseGridRecord, grid2) == 32, "");
static_assert(offsetof(PhaseGridRecord, elevStart) == 36, "");
static_assert(offsetof(PhaseGridRecord, elevEnd) == 38, "");
static_assert(offsetof(PhaseGridRecord, elevStep) == 40, "");
static_assert(offsetof(PhaseGridRecord, azimuthStep) == 42, "");
#else
static_assert(sizeof(PhaseGridRecord) == 56, "64-bit PhaseGridRecord is 56 bytes");
static_assert(offsetof(PhaseGridRecord, grid1) == 32, "");
static_assert(offsetof(PhaseGridRecord, grid2) == 40, "");
static_assert(offsetof(PhaseGridRecord, elevStart) == 48, "");
static_assert(offsetof(PhaseGridRecord, elevEnd) == 50, "");
static_assert(offsetof(PhaseGridRecord, elevStep) == 52, "");
static_assert(offsetof(PhaseGridRecord, azimuthStep) == 54, "");
#endif

#endif  // PCVLIB_PCVRECORDS_H
