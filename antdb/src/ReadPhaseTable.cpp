// A table file read as the format its content shows (see PhaseTable.h).
#include <filesystem>

#include "fileio/PathText.h"
#include "PhaseTable.h"
#include "TableFileName.h"

namespace antdb {

std::unique_ptr<PhaseTable> ReadPhaseTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  if (StartsAsAntex(*file)) return ReadAntexTable(std::move(file), sink);
  if (StartsAsNgs(*file)) return ReadNgsTable(std::move(file), sink);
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
