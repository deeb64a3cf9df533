// The sixteen exported operations over the open database. Each one checks
// its pointers, never writes past the sizes the records and attribute ids
// call for, and turns any exception (out of memory while loading, for
// instance) into a failure result: nothing escapes into the caller.
#include "pcvlib/PcvApi.h"

#include <cstring>
#include <string>
#include <string_view>

#include "FieldText.h"
#include "HeightReduction.h"
#include "NamingSystems.h"
#include "CurrentDatabase.h"

namespace antdb {
namespace {

constexpr int kFailure = -1;
constexpr int kAliasMax = 20;  // bytes of an alias, NUL excluded
constexpr int kCodeMax = 2;

// Runs `body` and passes its int result through. An exception ends as the same -1 as an ordinary
// refusal, so the caller cannot tell them apart, and whatever `body` wrote before the throw stays
// written.
template <typename Body>
int Guarded(Body body) {
  try {
    return body();
  } catch (...) {
    return kFailure;
  }
}

// A caller's text of at most `max` bytes, read no further than that. A loop
// of its own: the texts are a few bytes, shorter than a call of strnlen.
std::string_view Bounded(const char* text, int max) {
  // The size test comes before the byte is read, so a text that fills its field needs no NUL: with
  // `max` 2, "AB7" gives "AB" and the third byte is not touched.
  std::size_t size = 0;
  while (size < static_cast<std::size_t>(max) && text[size] != '\0') ++size;
  return std::string_view(text, size);
}

// A linear search: the first method with the id wins, and null means that the antenna has none.
// The result points at the element found, not at a copy.
const Method* MethodOf(const Antenna& antenna, int id) {
  for (const Method& method : antenna.Methods()) {
    if (method.id == id) return &method;
  }
  return nullptr;
}

int16_t Int16(int value) { return static_cast<int16_t>(value); }

// The antenna a record stands for, in the open database, or -1.
int AntennaOf(const AntennaRecord* record) {
  // Both null tests come before ByRecord. A result of 0 or more therefore also proves that a
  // database is open, which is why the operations below dereference CurrentDatabase() after
  // testing only the index.
  const Database* db = CurrentDatabase();
  return (db == nullptr || record == nullptr) ? -1 : db->ByRecord(*record);
}

// CopyField runs whether or not `text` is empty; emptiness decides only the result. An attribute
// without a text is thus reported as a failure.
int WriteText(void* value, std::string_view text, int size) {
  CopyField(static_cast<char*>(value), text, size);
  return text.empty() ? kFailure : 0;
}

}  // namespace
}  // namespace antdb

using antdb::Guarded;
using antdb::kFailure;
using antdb::CurrentDatabase;

extern "C" {

// Unlike the other operations, this answers 1 for yes and 0 for no, and has no failure value.
int PcvIsOpen(void) { return CurrentDatabase() != nullptr ? 1 : 0; }

// The new database is loaded completely into a local pointer before it replaces the open one. The
// diagnostics of the load end with `sink`, so the caller learns only whether it succeeded.
int PcvOpen(const char* path) {
  return Guarded([&] {
    antdb::DiagnosticSink sink;
    std::unique_ptr<antdb::Database> db = antdb::Database::Load(path, sink);
    if (!db) return kFailure;  // the open database stays as it was
    antdb::ReplaceCurrentDatabase(std::move(db));
    return 0;
  });
}

// `record` is both input and output: its name field is the key, and FillRecord writes to it only
// after the antenna is found. A failed search leaves the caller's record as it was.
int PcvFindByName(const char* namingSystem, int /*reserved: always 0*/, AntennaRecord* record) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    const int system = antdb::SystemIndexOf(namingSystem);
    if (db == nullptr || record == nullptr || system < 0) return kFailure;
    antdb::NameKey key;
    if (!key.AssignField(record->name)) return kFailure;
    const int antenna = db->Find(system, key);
    if (antenna < 0) return kFailure;
    db->AntennaAt(antenna).FillRecord(system, record);
    return 0;
  });
}

// `databaseName` needs room for kAntennaNameSize bytes however short the name is, because the
// whole field is copied.
int PcvResolveAlias(const char* alias, char* databaseName) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    if (db == nullptr || alias == nullptr || databaseName == nullptr) return kFailure;
    const int antenna = db->ResolveAlias(alias, antdb::kAliasMax);
    if (antenna < 0) return kFailure;
    // The field is the bounded, NUL-filled copy of the database name already.
    std::memcpy(databaseName, db->AntennaAt(antenna).DatabaseNameField(), kAntennaNameSize);
    return 0;
  });
}

int PcvNameByNumber(int number, char* name) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    if (db == nullptr || name == nullptr) return kFailure;
    const int antenna = db->ByNumber(number);
    if (antenna < 0) return kFailure;
    antdb::CopyField(name, db->AntennaAt(antenna).DatabaseName(), kNumberNameSize);
    return 0;
  });
}

// The result is the antenna's number itself, not a status. Only the first kCodeMax bytes of `code`
// count.
int PcvNumberByCode(const char* code) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    if (db == nullptr || code == nullptr) return kFailure;
    const int antenna = db->ByCode(antdb::Bounded(code, antdb::kCodeMax));
    return antenna < 0 ? kFailure : db->AntennaAt(antenna).Number();
  });
}

// The position lives with the caller, so separate enumerations can run side by side. The cursor
// advances only after a record is filled: a call with 4 that succeeds leaves 5, while the failure
// that ends the enumeration leaves the cursor unchanged.
int PcvNextAntenna(const char* namingSystem, int32_t* cursor, AntennaRecord* record) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    const int system = antdb::SystemIndexOf(namingSystem);
    if (db == nullptr || cursor == nullptr || record == nullptr || system < 0) return kFailure;
    const int antenna = db->Enumerate(system, *cursor);
    if (antenna < 0) return kFailure;
    db->AntennaAt(antenna).FillRecord(system, record);
    ++*cursor;
    return 0;
  });
}

// The id decides what `value` must point to: an int16_t for the number, the phase center method
// and the flag, otherwise a text field of the size passed to WriteText. The integers are written
// with memcpy, so `value` need not be aligned for them.
int PcvGetAttribute(const AntennaRecord* record, int id, void* value) {
  return Guarded([&] {
    const int antenna = antdb::AntennaOf(record);
    if (antenna < 0 || value == nullptr) return kFailure;
    const antdb::Database& db = *CurrentDatabase();
    const antdb::Antenna& a = db.AntennaAt(antenna);
    switch (id) {
      case kAttrManufacturer:
        return antdb::WriteText(value, a.Manufacturer(), kAttrTextSize);
      case kAttrShortCode:
        return antdb::WriteText(value, a.Code(), kAttrShortCodeSize);
      case kAttrNumber: {
        // Tested before narrowing: 40000 does not fit in 16 bits and would come out as -25536, so
        // it is refused instead.
        if (a.Number() < INT16_MIN || a.Number() > INT16_MAX) return kFailure;
        const int16_t number = antdb::Int16(a.Number());
        std::memcpy(value, &number, sizeof number);
        return 0;
      }
      case kAttrPhaseCenterMethod: {
        const int16_t method = antdb::Int16(a.PhaseCenterMethod());
        std::memcpy(value, &method, sizeof method);
        return 0;
      }
      case kAttrDisplayName:
        return antdb::WriteText(value, a.DisplayName(), kAttrTextSize);
      case kAttrCalibration: {
        // The current table's calibration source, else the catalogue's text.
        const std::string_view source = db.CalibrationIn(db.CurrentTable(), antenna);
        const std::string_view text = !source.empty() ? source : std::string_view(a.Calibration());
        return antdb::WriteText(value, antdb::FittedPart(text, kAttrTextSize), kAttrTextSize);
      }
      case kAttrRemark:
        return antdb::WriteText(value, a.Remark(), kAttrRemarkSize);
      case kAttrFlag: {
        const int16_t flag = a.External() ? 1 : 0;
        std::memcpy(value, &flag, sizeof flag);
        return 0;
      }
      case kAttrSuffix:
        return antdb::WriteText(value, a.Suffix(), kAttrTextSize);
      default:
        return kFailure;
    }
  });
}

// Copies one measurement method of the antenna into the caller's record, in the form that
// PcvConvertMethodHeight accepts. The record is written only once the method is found.
int PcvGetMethod(const AntennaRecord* record, int16_t methodId, MeasurementMethodRecord* method) {
  return Guarded([&] {
    const int antenna = antdb::AntennaOf(record);
    if (antenna < 0 || method == nullptr) return kFailure;
    const antdb::Method* m = antdb::MethodOf(CurrentDatabase()->AntennaAt(antenna), methodId);
    if (m == nullptr) return kFailure;
    std::memset(method, 0, sizeof *method);
    method->horizontalRadius = m->horizontalRadius;
    method->verticalOffset = m->verticalOffset;
    method->slantOffset = m->slantOffset;
    antdb::CopyField(method->title, m->title, kMethodTitleSize);
    return 0;
  });
}

// Looks the method up as PcvGetMethod does, but accepts only ids 0 to 9. A height that
// ReduceHeight refuses gives the same failure as an unknown antenna or method.
int PcvConvertHeight(double height, double* result, const AntennaRecord* record, int methodId) {
  return Guarded([&] {
    const int antenna = antdb::AntennaOf(record);
    if (antenna < 0 || result == nullptr || methodId < 0 || methodId > 9) return kFailure;
    const antdb::Method* m = antdb::MethodOf(CurrentDatabase()->AntennaAt(antenna), methodId);
    if (m == nullptr) return kFailure;
    return antdb::ReduceHeight(height, m->horizontalRadius, m->verticalOffset, m->slantOffset, result) ? 0
                                                                                                      : kFailure;
  });
}

// Needs neither an open database nor an antenna: the radius and the two offsets come from the
// caller's record.
int PcvConvertMethodHeight(double height, double* result, const MeasurementMethodRecord* method) {
  if (result == nullptr || method == nullptr) return kFailure;
  return antdb::ReduceHeight(height, method->horizontalRadius, method->verticalOffset, method->slantOffset, result)
             ? 0
             : kFailure;
}

// Makes the same Model() request as PcvGetVariationGrid and reports only whether there is a model.
int PcvCheckVariation(const AntennaRecord* record) {
  return Guarded([&] {
    const int antenna = antdb::AntennaOf(record);
    if (antenna < 0) return kFailure;
    return CurrentDatabase()->Model(antenna) != nullptr ? 0 : kFailure;
  });
}

int PcvGetVariationGrid(const AntennaRecord* record, PhaseGridRecord* grid) {
  return Guarded([&] {
    const int antenna = antdb::AntennaOf(record);
    if (antenna < 0 || grid == nullptr) return kFailure;
    const antdb::PhaseModel* model = CurrentDatabase()->Model(antenna);
    if (model == nullptr) return kFailure;
    // Cleared only after every check has passed, so a failed call leaves the caller's record
    // unchanged.
    std::memset(grid, 0, sizeof *grid);
    grid->hasSecondGrid = model->hasSecond ? 1 : 0;
    for (size_t k = 0; k < 3; ++k) {
      grid->offset1[k] = model->first.offsetNeuMm[k];
      // Copied even when the model has no second grid, so a reader must go by hasSecondGrid and
      // not by these values.
      grid->offset2[k] = model->second.offsetNeuMm[k];
    }
    // The arrays stay the library's: they live in the model slot, which is
    // kept until the next open.
    grid->grid1 = const_cast<float*>(model->first.valuesMm.data());
    // Null exactly when hasSecondGrid is 0. Like grid1 it is borrowed: the caller must neither
    // free it nor write through it.
    grid->grid2 = model->hasSecond ? const_cast<float*>(model->second.valuesMm.data()) : nullptr;
    grid->elevStart = antdb::Int16(model->elevStart);
    grid->elevEnd = antdb::Int16(model->elevEnd);
    grid->elevStep = antdb::Int16(model->elevStep);
    grid->azimuthStep = antdb::Int16(model->azimuthStep);
    return 0;
  });
}

// The position is kept in the database, so there is one listing at a time, and a rewind restarts
// it for everyone. kEnumTablesFirst rewinds and already returns the first table; kEnumTablesNext
// then goes on until the call fails at the end. Any other selector fails without moving the
// position.
int PcvEnumTables(int selector, PhaseTableEntry* entry) {
  return Guarded([&] {
    antdb::Database* db = CurrentDatabase();
    if (db == nullptr || entry == nullptr) return kFailure;
    if (selector == kEnumTablesFirst) {
      db->RewindTableList();
    } else if (selector != kEnumTablesNext) {
      return kFailure;
    }
    const antdb::Database::Table* table = db->NextListedTable();
    if (table == nullptr) return kFailure;
    std::memset(entry, 0, sizeof *entry);
    entry->flag = table->absolute ? 1 : 0;
    antdb::CopyField(entry->name, table->name, kTableNameFieldSize);
    antdb::CopyField(entry->description, table->description, kTableDescriptionSize);
    return 0;
  });
}

// `name` needs room for kCurrentTableNameMax + 1 bytes, all of which are copied whatever the
// length of the name. A database without tables gives a failure.
int PcvGetCurrentTable(char* name) {
  return Guarded([&] {
    const antdb::Database* db = CurrentDatabase();
    if (db == nullptr || name == nullptr || db->TableCount() == 0) return kFailure;
    std::memcpy(name, db->CurrentTableField(), kCurrentTableNameMax + 1);
    return 0;
  });
}

int PcvSelectTable(int32_t value) {
  return Guarded([&] {
    antdb::Database* db = CurrentDatabase();
    // The test for null comes first, so SelectTable is not called without a database; its refusal
    // of `value` gives the same failure.
    return (db != nullptr && db->SelectTable(value)) ? 0 : kFailure;
  });
}

}  // extern "C"
