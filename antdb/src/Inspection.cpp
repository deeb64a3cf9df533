// The library's own C++ API: diagnostics, the database check, phase-centre
// models and table descriptions, over the open database or a private one.
#include "antdb/Diagnostics.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "CurrentDatabase.h"

namespace antdb {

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
  if (db == nullptr || databaseName == nullptr || model == nullptr) return false;
  const int antenna = db->Find(kAllSystems, databaseName);
  // Find may settle on an antenna whose database name differs from the text given; only an exact
  // match is accepted here.
  if (antenna < 0 || db->AntennaAt(antenna).DatabaseName() != databaseName) return false;
  const PhaseModel* found = db->Model(antenna);
  if (found == nullptr) return false;
  *model = *found;
  return true;
}

int TableCount() {
  const Database* db = CurrentDatabase();
  return db ? db->TableCount() : 0;
}

bool DescribeTable(int index, TableInfo* info) {
  const Database* db = CurrentDatabase();
  // Valid indexes run from 0 to TableCount() - 1; on failure `info` is left as it was.
  if (db == nullptr || info == nullptr || index < 0 || index >= db->TableCount()) return false;
  const Database::Table& table = db->TableAt(index);
  info->index = index;
  info->name = table.name;
  info->description = table.description;
  info->absolute = table.absolute;
  info->file = table.source->Path();
  info->format = table.source->FormatName();
  info->frequencies = table.frequencies.Codes();
  info->antennaCount = table.CalibratedCount();
  info->current = index == db->CurrentTable();
  return true;
}

}  // namespace antdb
