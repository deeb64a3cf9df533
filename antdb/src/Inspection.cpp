// The library's own C++ API: diagnostics, the database check, phase-centre
// models and table descriptions, over the open database or a private one.
#include "antdb/Diagnostics.h"
#include "antdb/MeasurementMethods.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "CurrentDatabase.h"

namespace antdb {

namespace {

// The antenna of the open database whose database name is exactly `name`,
// or -1 (also when no database is open).
int AntennaNamed(const Database* db, const char* name) {
  if (db == nullptr || name == nullptr) return -1;
  const int antenna = db->Find(kAllSystems, name);
  return antenna >= 0 && db->AntennaAt(antenna).DatabaseName() == name ? antenna : -1;
}

}  // namespace

// With no database open the list is empty, which looks the same as an open one without
// diagnostics.
std::vector<Diagnostic> OpenDiagnostics() {
  const Database* db = CurrentDatabase();
  return db ? db->Diagnostics() : std::vector<Diagnostic>();
}

CheckReport CheckDatabase(const char* path) {
  CheckReport report;
  DiagnosticSink sink;
  // The database is local to this call and freed on return. When loading fails there is no object
  // to ask, so the reasons come from the sink.
  std::unique_ptr<Database> db = Database::Load(path, sink);
  if (!db) {
    report.diagnostics = sink.All();
    return report;
  }
  // Building comes before the diagnostics are read, so that the report can include what it adds to
  // them.
  db->BuildAllModels();
  report.opens = true;
  report.diagnostics = db->Diagnostics();
  return report;
}

bool FindPhaseModel(const char* databaseName, PhaseModel* model) {
  const Database* db = CurrentDatabase();
  const int antenna = AntennaNamed(db, databaseName);
  if (antenna < 0 || model == nullptr) return false;
  const PhaseModel* found = db->Model(antenna);
  if (found == nullptr) return false;
  *model = *found;
  return true;
}

bool FindPhaseModelOf(const char* databaseName, int table, const char* first, const char* second,
                      PhaseModel* model) {
  const Database* db = CurrentDatabase();
  const int antenna = AntennaNamed(db, databaseName);
  if (antenna < 0 || first == nullptr || second == nullptr || model == nullptr) return false;
  FrequencyPair pair;
  pair.first = first;
  pair.second = second;
  return db->BuildModelOf(table, antenna, pair, model);
}

std::vector<std::string> CalibratedFrequencies(const char* databaseName, int table) {
  const Database* db = CurrentDatabase();
  const int antenna = AntennaNamed(db, databaseName);
  const TableEntry* entry = antenna < 0 ? nullptr : db->EntryIn(table, antenna);
  std::vector<std::string> codes;
  if (entry == nullptr) return codes;
  // The entry keeps its codes as one string, each ended by a LF.
  for (std::size_t at = 0; at < entry->frequencies.size();) {
    const std::size_t end = entry->frequencies.find('\n', at);
    codes.push_back(entry->frequencies.substr(at, end - at));
    at = end + 1;
  }
  return codes;
}

bool FindMeasurementMethods(const char* databaseName, std::vector<MeasurementMethod>* methods) {
  const Database* db = CurrentDatabase();
  const int antenna = AntennaNamed(db, databaseName);
  if (antenna < 0 || methods == nullptr) return false;
  methods->clear();
  for (const Method& method : db->AntennaAt(antenna).Methods()) {
    methods->push_back(MeasurementMethod{method.id, method.title, method.horizontalRadius, method.verticalOffset,
                                         method.slantOffset});
  }
  return true;
}

int TableCount() {
  const Database* db = CurrentDatabase();
  return db ? db->TableCount() : 0;
}

bool DescribeTable(int index, TableInfo* info) {
  const Database* db = CurrentDatabase();
  if (db == nullptr || info == nullptr || index < 0 || index >= db->TableCount()) return false;
  const Database::Table& table = db->TableAt(index);
  info->index = index;
  info->name = table.name;
  info->description = table.description;
  info->absolute = table.absolute;
  // An ANTEX file states its calibrations in its PCV TYPE / REFANT header
  // record; an NGS file has no such record.
  info->absoluteFrom = table.absoluteFromCatalogue ? "catalogue"
                       : table.source->FormatName().rfind("ANTEX", 0) == 0 ? "file"
                                                                            : "";
  info->file = table.source->Path();
  info->format = table.source->FormatName();
  info->frequencies = table.frequencies.Codes();
  info->antennaCount = table.CalibratedCount();
  info->current = index == db->CurrentTable();
  return true;
}

}  // namespace antdb
