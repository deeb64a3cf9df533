// An opened antenna database: the antennas (the unknown external antenna
// first, then the catalogue's in catalogue order, then the table-only ones
// in table order), the phase-centre tables, the lookups by name, number,
// code and alias (flat tables that a lookup probes without allocating), the
// current table and the table-list position.
//
// Invariants: antenna index 0 is "Unknown Ext" with number 0 and belongs to
// every naming system; database names and numbers are unique; every table
// has a non-empty name of at most 20 bytes, unique in the database; a model
// slot, once built, never moves or changes until the Database is destroyed,
// so the arrays handed out by PcvGetVariationGrid stay valid until the next
// open.
//
// A Database is built by Load and then only read, except for the current
// table, the table-list position, the lazily built models and the
// diagnostics they add. Not thread-safe.
#ifndef ANTDB_SRC_DATABASE_H
#define ANTDB_SRC_DATABASE_H

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AliasIndex.h"
#include "Antenna.h"
#include "DiagnosticSink.h"
#include "NameFieldIndex.h"
#include "NameIndex.h"
#include "NameKey.h"
#include "NamingSystems.h"
#include "PhaseTable.h"
#include "antdb/PhaseModel.h"
#include "pcvlib/PcvRecords.h"

namespace antdb {

struct Catalogue;

class Database {
 public:
  // One table of the list: a table file read for one frequency pair. Tables
  // over the same file share it.
  struct Table {
    std::shared_ptr<const PhaseTable> source;
    FrequencyPair frequencies;
    std::string name;          // at most 20 bytes, unique, non-empty
    std::string description;   // at most 83 bytes
    bool absolute = false;
    bool absoluteFromCatalogue = false;  // `absolute` is the catalogue's, not the file's
    std::vector<int> entryOfAntenna;  // antenna index -> entry, -1: none (or past the end)
    // The entry of `antenna`, or -1.
    int EntryOf(int antenna) const {
      return static_cast<size_t>(antenna) < entryOfAntenna.size() ? entryOfAntenna[static_cast<size_t>(antenna)] : -1;
    }
    // Entries that have the pair's first frequency: those with a model.
    int CalibratedCount() const;
  };

  // Opens `path` (null or empty: the default database directory). Returns
  // null when nothing usable is there; every problem goes to `sink`.
  static std::unique_ptr<Database> Load(const char* path, DiagnosticSink& sink);

  int AntennaCount() const { return static_cast<int>(antennas_.size()); }
  const Antenna& AntennaAt(int index) const { return antennas_[static_cast<size_t>(index)]; }

  // Lookups; each returns an antenna index or -1.
  // `system` is a SystemIndex (kAllSystems for the null naming system).
  int Find(int system, const NameKey& name) const {
    // The commonest lookup, by database name for the null naming system,
    // inline; the rest is FindOthers.
    if (system == kAllSystems) {
      if (const int found = WithDatabaseName(name); found >= 0) return found;
    }
    return FindOthers(system, name);
  }
  int Find(int system, std::string_view name) const {
    NameKey key;
    return key.Assign(name) ? Find(system, key) : -1;
  }
  int Enumerate(int system, int position) const;
  int ByNumber(int number) const;
  int ByCode(std::string_view code) const;
  // The antenna that `record` was filled for: its number, with a name that is
  // one of that antenna's names.
  int ByRecord(const AntennaRecord& record) const;
  // The antenna of the alias that `alias` holds, read up to its NUL or
  // `max` bytes; -1 for an unknown or an ambiguous alias.
  // REQUIRES: max <= NameKey::kMaxBytes.
  int ResolveAlias(const char* alias, std::size_t max) const {
    const int index = aliases_.Resolve(alias, max);
    return index < 0 ? -1 : index;
  }

  int TableCount() const { return static_cast<int>(tables_.size()); }
  const Table& TableAt(int index) const { return tables_[static_cast<size_t>(index)]; }
  int CurrentTable() const { return current_; }
  // The current table's name as PcvGetCurrentTable writes it: its bytes,
  // then NULs to the end of the field. REQUIRES: TableCount() > 0.
  const char* CurrentTableField() const { return currentField_; }
  bool SelectTable(int index);
  // The table list as PcvEnumTables walks it. The position is the index of
  // the table it gives next; after Load it is 0.
  void RewindTableList() { listPosition_ = 0; }
  // The table at the position, which then moves past it; null, with the
  // position unchanged, when it is past the last table.
  const Table* NextListedTable();

  // The antenna's model in table `table` (the current one by default), built
  // on first use; null when that table holds none (the antenna is not in its
  // file, or has not the first frequency of its pair) or it is malformed.
  const PhaseModel* Model(int antenna) const { return ModelIn(current_, antenna); }
  const PhaseModel* ModelIn(int table, int antenna) const;
  // The antenna's model in table `table` for any pair of the frequencies
  // that its entry in the table's file holds, built afresh into `model` and
  // not kept. False (model untouched) when the table has no entry of the
  // antenna, the entry lacks pair.first, or its values are malformed (which
  // goes to the diagnostics).
  bool BuildModelOf(int table, int antenna, const FrequencyPair& pair, PhaseModel* model) const;
  // The table entry of the antenna in table `table` (whatever its
  // frequencies), or null.
  const TableEntry* EntryIn(int table, int antenna) const;
  // The calibration source of the antenna's entry in table `table`, or
  // empty.
  std::string_view CalibrationIn(int table, int antenna) const;

  // Builds every model of every table (the deep check).
  void BuildAllModels() const;

  const std::vector<Diagnostic>& Diagnostics() const { return diagnostics_.All(); }

 private:
  // A model, allocated when it is built: an entry whose grid is never asked
  // for costs the slot alone.
  struct ModelSlot {
    enum State { kUnbuilt, kBuilt, kFailed };
    State state = kUnbuilt;
    std::unique_ptr<PhaseModel> model;
  };

  Database() = default;
  void AddUnknownAntenna();
  void AddTables(const std::string& root, bool isDirectory, const Catalogue& catalogue, DiagnosticSink& sink);
  void AddCatalogueAntennas(const Catalogue& catalogue);
  void AddTableAntennas();
  void AddAliases(const std::string& cataloguePath, DiagnosticSink& sink);
  int AddAntenna(AntennaDescription antenna);
  // Enters the last antenna of antennas_ into the lookups and the naming
  // systems' lists; returns its index.
  int IndexLastAntenna();
  const PhaseModel* BuildSlot(int table, size_t entry) const;

  // Find but for the null naming system's lookup by database name.
  int FindOthers(int system, const NameKey& name) const;
  // The antenna with database name `name`, or with name `name` in `system`;
  // -1 when none.
  int WithDatabaseName(const NameKey& name) const {
    return byDatabaseName_.Find(name, [this](int a) { return antennas_[static_cast<size_t>(a)].DatabaseNameField(); });
  }
  int WithSystemName(int system, const NameKey& name) const {
    return bySystemName_[static_cast<size_t>(system)].Find(
        name, [this, system](int a) { return antennas_[static_cast<size_t>(a)].NameFieldIn(system); });
  }

  std::vector<Antenna> antennas_;
  NameFieldIndex byDatabaseName_;  // keys: the antennas' DatabaseNameField
  std::array<NameFieldIndex, kSystemCount> bySystemName_;  // keys: their NameFieldIn(system)
  std::array<std::vector<int>, kSystemCount + 1> members_;  // per system, kAllSystems last
  std::vector<int> byNumber_;  // number -> antenna index, -1: none (numbers are never negative)
  NameIndex byCode_;
  AliasIndex aliases_;

  std::vector<Table> tables_;
  mutable std::vector<std::vector<ModelSlot>> slots_;  // per table, per entry
  int current_ = 0;
  char currentField_[kCurrentTableNameMax + 1] = {};  // the current table's name, NUL-filled
  int listPosition_ = 0;
  mutable DiagnosticSink diagnostics_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_DATABASE_H
