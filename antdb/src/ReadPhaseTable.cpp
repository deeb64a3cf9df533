// A table file read as the format its content shows (see PhaseTable.h).
#include <filesystem>

#include "FixedColumns.h"
#include "LineScanner.h"
#include "fileio/PathText.h"
#include "PhaseTable.h"
#include "TableFileName.h"

namespace antdb {

namespace {

// What the file's first line shows it to be when that is a known GNSS
// format that holds no antenna calibrations; empty when it shows none. Such
// a file is refused as that, and not read as an NGS table without header
// (which would report every line of it).
std::string OtherFormat(const TextFile& file) {
  LineScanner scanner(file, LineScanner::kFirstLineBytes);
  if (!scanner.Next()) return std::string();
  const std::string_view line = scanner.Line();
  if (line.substr(0, 5) == "%=SNX") return "a SINEX file";
  const std::string_view label = Trim(line.size() > 60 ? line.substr(60, 20) : std::string_view());
  if (label == "RINEX VERSION / TYPE") return "a RINEX file";
  if (label == "CRINEX VERS   / TYPE") return "a Compact RINEX file";
  return std::string();
}

}  // namespace

std::unique_ptr<PhaseTable> ReadPhaseTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  if (StartsAsAntex(*file)) return ReadAntexTable(std::move(file), sink);
  if (StartsAsNgs(*file)) return ReadNgsTable(std::move(file), sink);
  if (file->Size() == 0) {
    sink.Error(file->Path(), 0, "the file is empty: not an antenna calibration table (ANTEX or NGS)");
    return nullptr;
  }
  const std::string other = OtherFormat(*file);
  if (!other.empty()) {
    sink.Error(file->Path(), 1, other + ", not an antenna calibration table (ANTEX or NGS)");
    return nullptr;
  }
  const std::string fileName = fileio::TextOfPath(fileio::PathOfText(file->Path()).filename());
  if (TableExtension(fileName) == ".atx") return ReadAntexTable(std::move(file), sink);
  return ReadNgsTable(std::move(file), sink);
}

std::unique_ptr<PhaseTable> LoadPhaseTable(const std::string& path, DiagnosticSink& sink, ExpansionBudget* budget) {
  std::unique_ptr<TextFile> file = OpenTextFile(path, sink, budget);
  if (!file) return nullptr;
  return ReadPhaseTable(std::move(file), sink);
}

}  // namespace antdb
