// One phase-centre table: a file of receiver type-mean calibrations, indexed
// when it is loaded and read value by value only when a model is asked for.
// Loading checks the structure of every entry (records, labels, counts,
// angles) and reports and skips malformed entries; BuildModel parses the
// values of one entry and reports what is wrong with them.
//
// A PhaseTable owns its file's text. It is immutable after loading; the
// models it builds belong to the caller.
#ifndef ANTDB_SRC_PHASETABLE_H
#define ANTDB_SRC_PHASETABLE_H

#include <memory>
#include <string>
#include <vector>

#include "DiagnosticSink.h"
#include "TextFile.h"
#include "antdb/PhaseModel.h"

namespace antdb {

// One receiver type-mean calibration of a table.
struct TableEntry {
  std::string igsName;       // 20-byte IGS name, radome NONE when blank
  std::string description;   // the table's text about the antenna, or empty
  std::string calibration;   // calibration source (method, agency, date)
  int line = 0;              // first line of the entry in the file
};

class PhaseTable {
 public:
  virtual ~PhaseTable() = default;

  const std::string& Path() const { return file_->path; }
  const std::string& FormatName() const { return format_; }
  // True when the file states absolute calibrations (ANTEX PCV TYPE A).
  bool StatesAbsolute() const { return absolute_; }
  const std::vector<TableEntry>& Entries() const { return entries_; }

  // Parses the values of entry `index` into `model` (all fields but `table`).
  // Returns false, reporting to `sink`, when they are malformed.
  // REQUIRES: index < Entries().size().
  virtual bool BuildModel(size_t index, PhaseModel* model, DiagnosticSink& sink) const = 0;

 protected:
  explicit PhaseTable(std::unique_ptr<TextFile> file) : file_(std::move(file)) {}

  std::unique_ptr<TextFile> file_;
  std::string format_;
  bool absolute_ = false;
  std::vector<TableEntry> entries_;
};

// Load a table; null (reported) when the file is unreadable or is not a
// table of that format at all.
std::unique_ptr<PhaseTable> LoadAntexTable(const std::string& path, DiagnosticSink& sink);
std::unique_ptr<PhaseTable> LoadNgsTable(const std::string& path, DiagnosticSink& sink);
// The same for a file already in memory (MakeTextFile); the fuzz targets
// read tables this way.
std::unique_ptr<PhaseTable> LoadAntexTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink);
std::unique_ptr<PhaseTable> LoadNgsTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink);

}  // namespace antdb

#endif  // ANTDB_SRC_PHASETABLE_H
