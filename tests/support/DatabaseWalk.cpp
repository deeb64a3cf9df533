/*
 * Reads an open antenna database from end to end through the library's calls and reports each
 * contradiction it meets. The walk lists the tables, selects them one after another, enumerates
 * the antennas of each under several system names, and for each antenna compares lookups,
 * attributes, methods and grid with one another and with the antdb view of the same data. Output
 * buffers are filled with a nonzero byte before use, so a missing terminator or an unwritten value
 * shows. Findings go to the caller's callback; those that make further reading pointless also end
 * the walk, by a false that is passed up through the calls.
 */
#include "tests/support/DatabaseWalk.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "pcvlib/PcvApi.h"

namespace testsupport {
namespace {

// Must not be zero: a buffer cleared to zero would look terminated even if the library had written
// no terminator.
constexpr char kFill = 'x';
// The null entry is significant: in that pass the record names are used to look up the antdb model
// as well. With the other systems the grid is checked on its own.
const char* const kSystems[] = {nullptr, "Survey", "RINEX", "Velloran"};
// An ordinary height, zero, a negative one and one near the upper end of a double, where a
// conversion could overflow to infinity.
const double kHeightsM[] = {1.8527, 0.0, -0.5, 1e300};
// Longer lists than these do not end.
constexpr int kMaxAntennas = 100000;
// Bounds the walk, so a list that keeps repeating becomes a report instead of a hang.
constexpr size_t kMaxTables = 1000;

// Allocates exactly the size asked for, which lets a memory checker notice a write of one byte too
// many. A size of 0 is allowed: new char[0] gives a non-null pointer to which nothing may be
// written.
std::unique_ptr<char[]> Buffer(size_t size) {
  std::unique_ptr<char[]> buffer(new char[size]);
  std::memset(buffer.get(), kFill, size);
  return buffer;
}

// Fills the whole record, padding included, by memset, so it suits plain data records only. The
// cast to void* states that the raw overwrite is intended.
template <typename Record>
std::unique_ptr<Record> FilledRecord() {
  auto record = std::make_unique<Record>();
  std::memset(static_cast<void*>(record.get()), kFill, sizeof(Record));
  return record;
}

// Searches within the field only, so it can be asked about a field that has no terminator, where
// strlen would run past the end.
bool Terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

// Building a std::string from a null pointer is undefined, so the null system gets a printable
// name for the reports.
const char* SystemName(const char* system) { return system ? system : "(null)"; }

// The buffer size each attribute id calls for; 0 for ids that are not
// attributes (they must fail without writing a byte).
size_t AttributeSize(int id, bool* isText) {
  *isText = true;
  switch (id) {
    case kAttrManufacturer:
    case kAttrDisplayName:
    case kAttrCalibration:
    case kAttrSuffix:
      return kAttrTextSize;
    case kAttrShortCode:
      return kAttrShortCodeSize;
    case kAttrRemark:
      return kAttrRemarkSize;
    case kAttrNumber:
    case kAttrPhaseCenterMethod:
    case kAttrFlag:
      *isText = false;
      // Numeric attributes are written as two raw bytes, not as text.
      return sizeof(int16_t);
    default:
      *isText = false;
      return 0;
  }
}

// One walk. Each check that fails reports through `broken_` with the place
// (table, antenna) it was made in; a fatal one also ends the walk (Stop).
class Walk {
 public:
  // Keeps a reference to the callback, not a copy, so the callback has to outlive the walk.
  explicit Walk(const BrokenInvariant& broken) : broken_(broken) {}

  bool Tables();

 private:
  // Puts the current place in front of the finding, for example: table 0 "X": antenna "Y" in
  // RINEX: method 3: the title fills its field. Parts that are empty are left out.
  void Broken(const std::string& what) const {
    std::string where;
    if (!table_.empty()) where += table_ + ": ";
    if (!antenna_.empty()) where += antenna_ + ": ";
    broken_(where + what);
  }
  // Reports a broken invariant that ends the walk; returns false.
  bool Stop(const std::string& what) const {
    // Callers write "return Stop(...)", so the false travels from Grid through Antenna and
    // Antennas up to Tables.
    Broken(what);
    return false;
  }

  bool Antennas();
  bool Antenna(const char* system, const AntennaRecord& record);
  void Attributes(const AntennaRecord& record) const;
  void Methods(const AntennaRecord& record) const;
  bool Grid(const AntennaRecord& record, bool byDatabaseName);

  const BrokenInvariant& broken_;
  std::string table_;    // the table being read, for the reports
  std::string antenna_;  // the antenna being read, for the reports
};

// Asks for a range of ids wider than the set of attributes. A known attribute may fail, since an
// antenna need not have it, but an id that AttributeSize does not know must fail.
void Walk::Attributes(const AntennaRecord& record) const {
  for (int id = -1; id <= 24; ++id) {
    bool isText = false;
    const size_t size = AttributeSize(id, &isText);
    std::unique_ptr<char[]> value = Buffer(size);
    const int result = PcvGetAttribute(&record, id, value.get());
    const std::string attribute = "attribute " + std::to_string(id);
    if (size == 0) {
      if (result == 0) Broken(attribute + " is not an attribute but is answered");
      continue;
    }
    if (result != 0) continue;
    // The terminator is checked before the text is used: looking up the short code and building
    // the message both read up to the terminator. The short code must lead back to the number of
    // the same record.
    if (isText) {
      if (!Terminated(value.get(), size)) {
        Broken(attribute + " fills its " + std::to_string(size) + " bytes");
      } else if (id == kAttrShortCode && PcvNumberByCode(value.get()) != record.number) {
        Broken("the code \"" + std::string(value.get()) + "\" does not give the antenna's number");
      }
    } else if (id == kAttrNumber) {
      int16_t number = 0;
      // Copied by memcpy because the buffer is an array of char; reading it through an int16_t
      // pointer would break the aliasing rules.
      std::memcpy(&number, value.get(), sizeof number);
      if (number != record.number) {
        Broken(attribute + " is " + std::to_string(number) + ", the record says " + std::to_string(record.number));
      }
    }
  }
}

// Compares two routes to the same conversion: by antenna record and method id, and by a method
// record fetched beforehand. An id that PcvGetMethod does not know must not convert either.
void Walk::Methods(const AntennaRecord& record) const {
  for (int16_t id = 0; id <= 9; ++id) {
    const std::string method = "method " + std::to_string(id);
    auto methodRecord = FilledRecord<MeasurementMethodRecord>();
    const bool known = PcvGetMethod(&record, id, methodRecord.get()) == 0;
    if (known && !Terminated(methodRecord->title, kMethodTitleSize)) Broken(method + ": the title fills its field");
    for (double height : kHeightsM) {
      const std::string at = method + ", height " + std::to_string(height);
      double byRecord = 0.0;
      double byMethod = 0.0;
      const bool convertedByRecord = PcvConvertHeight(height, &byRecord, &record, id) == 0;
      if (convertedByRecord && !std::isfinite(byRecord)) Broken(at + ": the height is not finite");
      // For an unknown method the record still holds nothing but filler, so it must not be passed
      // to PcvConvertMethodHeight.
      if (!known) {
        if (convertedByRecord) Broken(at + ": converts but is not a method");
        continue;
      }
      // Both reduce with the same geometry: the results are the same bits.
      const bool convertedByMethod = PcvConvertMethodHeight(height, &byMethod, methodRecord.get()) == 0;
      // The values are compared exactly, without a tolerance, and only if both conversions
      // succeeded; on a failure the outputs have no meaning.
      if (convertedByRecord != convertedByMethod) {
        Broken(at + ": PcvConvertHeight and PcvConvertMethodHeight disagree on success");
      } else if (convertedByRecord && byRecord != byMethod) {
        Broken(at + ": PcvConvertHeight gives " + std::to_string(byRecord) + ", PcvConvertMethodHeight " +
               std::to_string(byMethod));
      }
    }
  }
  // The list ends at the first entry outside 0 to 9. Entries of 0, 3, -1 would have methods 0 and
  // 3 looked up and stop there.
  for (int32_t id : record.methods) {
    if (id < 0 || id > 9) break;
    auto method = FilledRecord<MeasurementMethodRecord>();
    if (PcvGetMethod(&record, static_cast<int16_t>(id), method.get()) != 0) {
      Broken("listed method " + std::to_string(id) + " is not found");
    }
  }
}

// Reads every value of the grid, rows x columns as its header says.
bool Walk::Grid(const AntennaRecord& record, bool byDatabaseName) {
  const bool hasVariation = PcvCheckVariation(&record) == 0;
  auto grid = FilledRecord<PhaseGridRecord>();
  const bool filled = PcvGetVariationGrid(&record, grid.get()) == 0;
  if (filled != hasVariation) Broken("PcvCheckVariation and PcvGetVariationGrid disagree");
  // An antenna without a grid is legitimate, so the walk goes on. The disagreement, if there was
  // one, has been reported above.
  if (!filled) return true;
  const PhaseGridRecord& g = *grid;
  const std::string header = "grid header elevations " + std::to_string(g.elevStart) + ".." +
                             std::to_string(g.elevEnd) + " by " + std::to_string(g.elevStep);
  // Has to come before the row count, which divides by the step. A wrong header is fatal because
  // the sizes of the reads below are derived from it.
  if (g.elevStep <= 0 || g.elevEnd <= 0 || g.elevEnd < g.elevStart) return Stop(header + " out of range");
  if (g.grid1 == nullptr || (g.hasSecondGrid && g.grid2 == nullptr)) return Stop("a grid without its values");
  // Both ends are included: elevations 0 to 90 by 5 would give 90 / 5 + 1 = 19 rows. An azimuth
  // step of 5 would give 360 / 5 + 1 = 73 columns, with one each for 0 and 360 degrees; a step of
  // 0 or less means a single column without azimuth dependence.
  const int rows = (g.elevEnd - g.elevStart) / g.elevStep + 1;
  const int columns = g.azimuthStep <= 0 ? 1 : 360 / g.azimuthStep + 1;
  int notFinite = 0;
  for (int k = 0; k < 3; ++k) {
    notFinite += !std::isfinite(g.offset1[k]);
    if (g.hasSecondGrid) notFinite += !std::isfinite(g.offset2[k]);
  }
  // The values lie in one block, so a single index runs over all rows and columns. Bad values are
  // counted and reported once per grid rather than one by one.
  for (int i = 0; i < rows * columns; ++i) {
    notFinite += !std::isfinite(g.grid1[i]);
    if (g.hasSecondGrid) notFinite += !std::isfinite(g.grid2[i]);
  }
  const std::string shape = std::to_string(rows) + " x " + std::to_string(columns);
  if (notFinite != 0) Broken(std::to_string(notFinite) + " values that are not finite in a grid of " + shape);

  // The model is looked up by record.name, which the caller vouches for only in the pass with the
  // null system.
  if (!byDatabaseName) return true;
  antdb::PhaseModel model;
  if (!antdb::FindPhaseModel(record.name, &model)) return Stop("the grid has no model");
  // Compares the header, the derived shape and the number of values, not the values themselves.
  if (model.elevStart != g.elevStart || model.elevEnd != g.elevEnd || model.elevStep != g.elevStep ||
      model.rows != rows || model.columns != columns ||
      model.first.valuesMm.size() != static_cast<size_t>(rows * columns)) {
    Broken("the model (" + std::to_string(model.rows) + " x " + std::to_string(model.columns) + ", elevations " +
           std::to_string(model.elevStart) + ".." + std::to_string(model.elevEnd) + " by " +
           std::to_string(model.elevStep) + ", " + std::to_string(model.first.valuesMm.size()) +
           " values) differs from the " + shape + " " + header);
  }
  return true;
}

bool Walk::Antenna(const char* system, const AntennaRecord& record) {
  // The name has not been checked at this point, so strnlen limits the copy to the field even if
  // the terminator is missing.
  antenna_ = std::string("antenna \"") + std::string(record.name, strnlen(record.name, kAntennaNameSize)) + "\" in " +
             SystemName(system);
  if (!Terminated(record.name, kAntennaNameSize)) return Stop("the name fills its field");
  if (!Terminated(record.longName, kAntennaLongNameSize)) return Stop("the long name fills its field");

  // Only the name is copied into the fresh record. The number and the long name compared below
  // must therefore come from the lookup, not from the enumerated record.
  auto found = FilledRecord<AntennaRecord>();
  std::memcpy(found->name, record.name, kAntennaNameSize);
  if (PcvFindByName(system, 0, found.get()) != 0) return Stop("an enumerated antenna is not found by its name");
  if (found->number != record.number) {
    Broken("found by its name as number " + std::to_string(found->number) + ", enumerated as " +
           std::to_string(record.number));
  }
  if (!Terminated(found->longName, kAntennaLongNameSize)) Broken("found by its name, the long name fills its field");

  std::unique_ptr<char[]> name = Buffer(kNumberNameSize);
  // A failing lookup is accepted here; the terminator is checked only when the call claims
  // success. The alias check below follows the same rule.
  if (PcvNameByNumber(record.number, name.get()) == 0 && !Terminated(name.get(), kNumberNameSize)) {
    Broken("the name by number fills its buffer");
  }
  std::unique_ptr<char[]> databaseName = Buffer(kAntennaNameSize);
  if (PcvResolveAlias(record.name, databaseName.get()) == 0 && !Terminated(databaseName.get(), kAntennaNameSize)) {
    Broken("the resolved alias fills its buffer");
  }

  Attributes(record);
  Methods(record);
  const bool walked = Grid(record, system == nullptr);
  // Cleared so that later reports about the table are not attributed to this antenna.
  antenna_.clear();
  return walked;
}

bool Walk::Antennas() {
  for (const char* system : kSystems) {
    // Each system starts its own enumeration at cursor 0; the library advances the cursor from
    // call to call.
    int32_t cursor = 0;
    auto record = FilledRecord<AntennaRecord>();
    int count = 0;
    while (PcvNextAntenna(system, &cursor, record.get()) == 0) {
      if (++count >= kMaxAntennas) {
        return Stop(std::string("the enumeration of ") + SystemName(system) + " does not end");
      }
      if (!Antenna(system, *record)) return false;
      // Filled again before the next call, otherwise terminators left by the previous antenna
      // could hide a missing one.
      std::memset(static_cast<void*>(record.get()), kFill, sizeof *record);
    }
  }
  return true;
}

// The table list, each table made current in turn with every antenna read
// in it, and the list position and current table that are left.
bool Walk::Tables() {
  std::vector<std::string> names;
  // The first call starts the list and the later ones continue it. The first nonzero result is
  // taken as its end.
  for (int selector = kEnumTablesFirst;; selector = kEnumTablesNext) {
    auto entry = FilledRecord<PhaseTableEntry>();
    if (PcvEnumTables(selector, entry.get()) != 0) break;
    const std::string at = "table entry " + std::to_string(names.size());
    if (!Terminated(entry->name, kTableNameFieldSize)) return Stop(at + ": the name fills its field");
    if (!Terminated(entry->description, kTableDescriptionSize)) return Stop(at + ": the description fills its field");
    // Follows the terminator check because strlen needs it. A name that is too long is reported
    // but does not end the walk.
    if (std::strlen(entry->name) > static_cast<size_t>(kCurrentTableNameMax)) {
      Broken(at + ": the name \"" + entry->name + "\" is over 20 bytes");
    }
    names.push_back(entry->name);
    if (names.size() >= kMaxTables) return Stop("the table list does not end");
  }
  const int tables = static_cast<int>(names.size());
  if (tables != antdb::TableCount()) {
    Broken(std::to_string(tables) + " tables listed, antdb::TableCount says " + std::to_string(antdb::TableCount()));
  }
  std::unique_ptr<char[]> current = Buffer(kCurrentTableNameSize);
  // Without tables there is nothing to select, but the antenna enumeration must still work, so it
  // is run once with no table named in the reports.
  if (tables == 0) {
    if (PcvGetCurrentTable(current.get()) == 0) Broken("a current table in a database without tables");
    return Antennas();
  }
  for (int t = 0; t < tables; ++t) {
    table_ = "table " + std::to_string(t) + " \"" + names[static_cast<size_t>(t)] + "\"";
    // The selection is state inside the library: the antenna reads that follow refer to the table
    // chosen here.
    if (PcvSelectTable(t) != 0) return Stop("cannot be selected");
    std::memset(current.get(), kFill, kCurrentTableNameSize);
    if (PcvGetCurrentTable(current.get()) != 0) return Stop("selected, but there is no current table");
    // Allows for the longest name plus its terminator, a stricter limit than the size of the
    // buffer itself.
    if (!Terminated(current.get(), kCurrentTableNameMax + 1)) return Stop("the current table name is over 20 bytes");
    if (std::string(current.get()) != names[static_cast<size_t>(t)]) {
      Broken(std::string("the current table is \"") + current.get() + "\"");
    }
    antdb::TableInfo info;
    if (!antdb::DescribeTable(t, &info)) return Stop("antdb::DescribeTable does not describe it");
    if (!info.current) Broken("selected, but antdb::DescribeTable does not call it current");
    if (!Antennas()) return false;
  }
  table_.clear();
  // Both neighbours of the valid range have to be refused: with 3 tables the indices 0 to 2 are
  // valid, and -1 and 3 must fail.
  if (PcvSelectTable(-1) == 0) Broken("table -1 can be selected");
  if (PcvSelectTable(tables) == 0) Broken("table " + std::to_string(tables) + " (one past the list) can be selected");
  return true;
}

}  // namespace

// The database must be open beforehand. A true result means that the walk reached its end, not
// that nothing was found: findings that do not end it arrive through the callback alone, so the
// caller has to watch both.
bool WalkOpenDatabase(const BrokenInvariant& broken) { return Walk(broken).Tables(); }

}  // namespace testsupport
