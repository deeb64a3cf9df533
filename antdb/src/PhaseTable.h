// One table file: receiver type-mean calibrations, indexed when the file is
// loaded and read value by value only when a model is asked for. Loading
// checks the structure of every entry (records, labels, counts, angles) and
// reports and skips malformed entries; BuildModel parses the values of one
// entry's two frequencies and reports what is wrong with them. Several
// phase-centre tables of a database (one per frequency pair) may share one
// file.
//
// A PhaseTable owns its TextFile, from which it reads an entry's values again
// when a model is built: what it keeps of the file is its index (entries and
// the positions of their values), never the text. It is immutable after
// loading; the models it builds belong to the caller.
#ifndef ANTDB_SRC_PHASETABLE_H
#define ANTDB_SRC_PHASETABLE_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DiagnosticSink.h"
#include "FrequencyPair.h"
#include "IgsName.h"
#include "TextFile.h"
#include "antdb/PhaseModel.h"

namespace antdb {

// One receiver type-mean calibration of a table.
struct TableEntry {
  // The 20-byte IGS name (MakeIgsName), radome NONE when blank; a view of
  // the entry's own bytes.
  std::string_view IgsName() const { return std::string_view(igsName_, igsNameLength_); }
  void SetIgsName(std::string_view model, std::string_view radome) {
    igsNameLength_ = static_cast<unsigned char>(MakeIgsName(model, radome, igsName_));
  }
  // The calibration source (method, agency, date) as an ANTEX block gives
  // it; an NGS table keeps its entries' sources with their descriptions.
  // Read it through PhaseTable::Calibration.
  std::string calibration;
  // The codes it calibrates, in file order, each ended by a LF (a byte no
  // code holds): one string, which holds a few codes without an allocation.
  std::string frequencies;
  int line = 0;              // first line of the entry in the file

  void AddFrequency(std::string_view code) {
    frequencies.append(code);
    frequencies += '\n';
  }
  bool HasFrequency(std::string_view code) const {
    for (std::size_t at = 0; at < frequencies.size();) {
      const std::size_t end = frequencies.find('\n', at);
      if (std::string_view(frequencies).substr(at, end - at) == code) return true;
      at = end + 1;
    }
    return false;
  }

 private:
  char igsName_[kIgsNameLength] = {};  // inline: one allocation fewer for each entry
  unsigned char igsNameLength_ = 0;
};

class PhaseTable {
 public:
  virtual ~PhaseTable() = default;

  const std::string& Path() const { return file_->Path(); }
  const TextFile& File() const { return *file_; }
  const std::string& FormatName() const { return format_; }
  // True when the file states absolute calibrations (ANTEX PCV TYPE A).
  bool StatesAbsolute() const { return absolute_; }
  // The receiver type means of the file, in file order; no two have the
  // same IGS name (a later one of a name is reported and left out).
  const std::vector<TableEntry>& Entries() const { return entries_; }
  // The table's text about entry `index`, or empty: kept apart from the
  // entries, since only NGS files have such texts. Valid as long as the
  // table.
  // REQUIRES: index < Entries().size().
  std::string_view Description(size_t index) const { return EntryText(2 * index); }
  // The calibration source of entry `index` (method, agency, date), or
  // empty. Valid as long as the table.
  // REQUIRES: index < Entries().size().
  std::string_view Calibration(size_t index) const {
    return 2 * index < textEnds_.size() ? EntryText(2 * index + 1) : std::string_view(entries_[index].calibration);
  }

  // Parses the values of entry `index` for `pair` into `model` (all fields
  // but `table`): the first frequency's, and the second's when the entry has
  // it. Returns false, reporting to `sink`, when they are malformed, and
  // false without a report when the entry lacks the first frequency.
  // REQUIRES: index < Entries().size().
  virtual bool BuildModel(size_t index, const FrequencyPair& pair, PhaseModel* model,
                          DiagnosticSink& sink) const = 0;

 protected:
  explicit PhaseTable(std::unique_ptr<TextFile> file) : file_(std::move(file)) {}

  std::unique_ptr<TextFile> file_;
  std::string format_;
  bool absolute_ = false;
  std::vector<TableEntry> entries_;
  // The texts of the entries of a table that keeps them apart (NGS): each
  // entry's description, then its calibration source, one after the other
  // in one block for all, not a string each. Text k ends at textEnds_[k]
  // and begins where text k - 1 ends; textEnds_ holds two ends per entry,
  // or none.
  void AddEntryTexts(std::string_view description, std::string_view calibration) {
    entryTexts_.append(description);
    textEnds_.push_back(entryTexts_.size());
    entryTexts_.append(calibration);
    textEnds_.push_back(entryTexts_.size());
  }
  std::string entryTexts_;
  std::vector<size_t> textEnds_;

 private:
  std::string_view EntryText(size_t k) const {
    if (k >= textEnds_.size()) return {};
    const size_t begin = k == 0 ? 0 : textEnds_[k - 1];
    return std::string_view(entryTexts_).substr(begin, textEnds_[k] - begin);
  }
};

// Index a table file of one format from its text; null (reported) when it is
// not a table of that format at all.
std::unique_ptr<PhaseTable> ReadAntexTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink);
std::unique_ptr<PhaseTable> ReadNgsTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink);

// What the text says of its format: an ANTEX file begins with the record
// ANTEX VERSION / SYST, an NGS file (mostly) with its "<ant_info" line.
bool StartsAsAntex(const TextFile& file);
bool StartsAsNgs(const TextFile& file);

// A table file read as the format its content shows, whatever its name: an
// ANTEX or NGS beginning decides; without one, a name ending .atx (before
// any .gz) is read as ANTEX and anything else as NGS (a file without header
// is NGS), so that the reader of the likelier format says what is wrong.
std::unique_ptr<PhaseTable> ReadPhaseTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink);
// OpenTextFile (gzip-compressed or not), then ReadPhaseTable; null, reported,
// when the file cannot be read or is no table.
// With `budget`, the file's decompressed text counts against it.
std::unique_ptr<PhaseTable> LoadPhaseTable(const std::string& path, DiagnosticSink& sink,
                                           ExpansionBudget* budget = nullptr);

}  // namespace antdb

#endif  // ANTDB_SRC_PHASETABLE_H
