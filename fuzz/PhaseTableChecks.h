// What the ANTEX and NGS reader targets check of a table read from arbitrary
// bytes: a refusal is reported; a table's entries name antennas by IGS
// names and lie in the file; every entry's model either builds with the
// shape its header states and finite values, or is refused with a report.
#ifndef ANTFAC_FUZZ_PHASETABLECHECKS_H
#define ANTFAC_FUZZ_PHASETABLECHECKS_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DiagnosticSink.h"
#include "PhaseTable.h"
#include "TextFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/TextInput.h"

namespace fuzzsupport {

inline void CheckFrequency(const antdb::FrequencyModel& frequency, std::size_t values) {
  FUZZ_CHECK(frequency.valuesMm.size() == values);
  for (float offset : frequency.offsetNeuMm) FUZZ_CHECK(std::isfinite(offset));
  for (float value : frequency.valuesMm) FUZZ_CHECK(std::isfinite(value));
}

inline void CheckModel(const antdb::PhaseModel& model) {
  // The grid header's invariants (pcvlib/PcvRecords.h, PhaseGridRecord).
  FUZZ_CHECK(model.elevStep > 0);
  FUZZ_CHECK(model.elevEnd > 0);
  FUZZ_CHECK(model.elevEnd >= model.elevStart);
  FUZZ_CHECK(model.rows == (model.elevEnd - model.elevStart) / model.elevStep + 1);
  FUZZ_CHECK(model.columns == (model.azimuthStep <= 0 ? 1 : 360 / model.azimuthStep + 1));
  FUZZ_CHECK(model.azimuthStep <= 0 || 360 % model.azimuthStep == 0);
  const std::size_t values = static_cast<std::size_t>(model.rows) * static_cast<std::size_t>(model.columns);
  CheckFrequency(model.first, values);
  if (model.hasSecond) CheckFrequency(model.second, values);
}

// Reads the input with `load` (ReadAntexTable or ReadNgsTable) as the file
// `path` and checks the table and every model of it.
template <typename Load>
void CheckTableReading(const std::string& path, const std::uint8_t* data, std::size_t size, Load load) {
  antdb::DiagnosticSink sink;
  std::unique_ptr<antdb::TextFile> file = TextInput(path, data, size, sink);
  if (!file) return;
  const std::size_t lines = LineCount(*file);
  const std::unique_ptr<antdb::PhaseTable> table = load(std::move(file), sink);
  if (!table) {
    FUZZ_CHECK(!sink.Empty());
    CheckDiagnostics(sink, path, lines);
    return;
  }
  FUZZ_CHECK(table->Path() == path);
  FUZZ_CHECK(!table->Entries().empty() || table->FormatName().rfind("ANTEX", 0) == 0);
  for (std::size_t i = 0; i < table->Entries().size(); ++i) {
    const antdb::TableEntry& entry = table->Entries()[i];
    // The model padded to 15 bytes, a blank, the radome code without its
    // blanks: 1 to 4 bytes (NONE when blank).
    const std::string igsName(entry.IgsName());
    FUZZ_CHECK(igsName.size() >= 17 && igsName.size() <= 20 && igsName[15] == ' ');
    FUZZ_CHECK(entry.line >= 1 && static_cast<std::size_t>(entry.line) <= lines);
    // The default pair, and the entry's own first two frequencies, so that
    // every frequency section of the input is built by some pair.
    // (entry.frequencies: each code ended by a line feed).
    std::vector<antdb::FrequencyPair> pairs = {antdb::FrequencyPair{}};
    const std::string& codes = entry.frequencies;
    if (!codes.empty()) {
      const std::size_t firstEnd = codes.find('\n');
      const std::size_t secondEnd = codes.find('\n', firstEnd + 1);
      pairs.push_back({codes.substr(0, firstEnd),
                       secondEnd == std::string::npos ? std::string() : codes.substr(firstEnd + 1, secondEnd - firstEnd - 1)});
    }
    bool firstBuild = true;
    for (const antdb::FrequencyPair& pair : pairs) {
      // An entry without the pair's first frequency has no model of it, and
      // that is no fault of the file.
      if (!entry.HasFrequency(pair.first)) continue;
      antdb::PhaseModel model;
      const std::size_t reports = sink.All().size();
      if (table->BuildModel(i, pair, &model, sink)) {
        CheckModel(model);
      } else {
        // A failed build says why; a later pair failing for the same fault
        // adds nothing, since a repeated diagnostic is reported once.
        FUZZ_CHECK(firstBuild ? sink.All().size() > reports : !sink.Empty());
      }
      firstBuild = false;
    }
  }
  CheckDiagnostics(sink, path, lines);
}

}  // namespace fuzzsupport

#endif  // ANTFAC_FUZZ_PHASETABLECHECKS_H
