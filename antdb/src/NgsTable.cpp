// The NGS antenna calibration format ("ant_info.003"): a header, then seven
// lines per antenna: the name line (model in columns 1-15, radome in 17-20,
// description in 22-61, data source in 62-80), then L1 offset (north, east,
// up, mm, 3F10.1), L1 variations at elevation 90..45 (10F6.1) and 40..0
// (9F6.1), and the same three lines for L2.
#include <unordered_map>

#include "FileReporter.h"
#include "FixedColumns.h"
#include "IgsName.h"
#include "PhaseTable.h"

namespace antdb {
namespace {

// The column where an antenna line's data source begins. The format gives
// 22-61 to the description and 62-80 to the source, but real files let a
// 41-character description fill column 62 ("...,compassNGS (  2) 97/10/27",
// "...(TurboRogue)NGS (  0) 97/10/27"), while a five-character agency starts
// in column 62 ("Geo++( 10) 08-09-01"). In both the test count's "(" stands
// in column 67: a blank before it (column 66) means a three-letter agency in
// 63-65, and column 62 then belongs to the description.
int DataSourceColumn(std::string_view line) {
  if (Columns(line, 67, 67) == "(" && Columns(line, 66, 66) == " ") return 63;
  return 62;
}

constexpr int kValueLines = 6;
constexpr int kElevationValues = 19;  // 90, 85, ..., 0 degrees

// The three value lines of a frequency, from column 1 of the line.
constexpr FieldRun kOffsetFields{1, 10, 3};     // north, east, up: 3F10.1
constexpr FieldRun kHighFields{1, 6, 10};       // elevations 90..45: 10F6.1
constexpr FieldRun kLowFields{1, 6, 9};         // elevations 40..0: 9F6.1
static_assert(kHighFields.count + kLowFields.count == kElevationValues);

bool IsBlankLine(std::string_view line) { return Trim(line).empty(); }

// A line of numbers only: the value lines of an entry.
bool IsNumberLine(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return false;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    double value = 0.0;
    if (i > start && !ParseNumber(line.substr(start, i - start), &value)) return false;
  }
  return true;
}

// A value line of an entry: right-aligned numbers, so column 1 is blank,
// or (a value that fills its whole field) a line of numbers only. Name lines
// carry the model from column 1. A value line with a malformed number is
// still a value line: BuildModel reports the number.
bool IsValueLine(std::string_view line) {
  if (IsBlankLine(line)) return false;
  return line[0] == ' ' || line[0] == '\t' || IsNumberLine(line);
}

// Header lines: the "<ant_info.003>" line, the column descriptions (a '|'
// in column 62) and blank lines.
bool IsHeaderLine(std::string_view line) {
  return IsBlankLine(line) || line.substr(0, 1) == "<" || Columns(line, 62, 62) == "|";
}

class NgsTable : public PhaseTable {
 public:
  explicit NgsTable(std::unique_ptr<TextFile> file) : PhaseTable(std::move(file)) {
    format_ = "NGS ant_info.003";
  }

  void Index(DiagnosticSink& sink);
  bool BuildModel(size_t index, PhaseModel* model, DiagnosticSink& sink) const override;

 private:
  bool ReadFrequency(int firstLine, FrequencyModel* frequency, FileReporter& reporter) const;
};

void NgsTable::Index(DiagnosticSink& sink) {
  FileReporter reporter(file_->path, sink);
  const std::vector<std::string_view>& lines = file_->lines;
  const int count = static_cast<int>(lines.size());
  std::unordered_map<std::string, int> seen;

  // The header runs up to the first name line (a line that value lines
  // follow) or the first stray value line, which the body then reports.
  int n = 0;
  while (n < count) {
    const std::string_view line = lines[n];
    if (IsHeaderLine(line)) {
      ++n;
      continue;
    }
    if (IsNumberLine(line)) break;
    if (n + 1 < count && IsValueLine(lines[n + 1]) && !IsHeaderLine(lines[n + 1])) break;
    ++n;
  }
  while (n < count) {
    const std::string_view line = lines[n];
    const int lineNumber = n + 1;
    if (IsBlankLine(line)) {
      ++n;
      continue;
    }
    if (IsValueLine(line)) {
      reporter.Report(lineNumber, "value line outside an antenna entry; skipped");
      while (n < count && IsValueLine(lines[n])) ++n;
      continue;
    }
    int values = 0;
    while (n + 1 + values < count && IsValueLine(lines[n + 1 + values])) ++values;
    n += 1 + values;
    if (values != kValueLines) {
      reporter.Report(lineNumber, "antenna entry has " + std::to_string(values) + " value lines, not " +
                                      std::to_string(kValueLines) + "; entry skipped");
      continue;
    }
    if (!Trim(Columns(line, 16, 16)).empty()) {
      reporter.Report(lineNumber, "column 16 must be blank (model in columns 1-15); entry skipped");
      continue;
    }
    if (!Trim(Columns(line, 21, 21)).empty()) {
      reporter.Report(lineNumber, "column 21 is not blank: the radome field (columns 17-20) may be misplaced; "
                                  "read as \"" + std::string(Columns(line, 17, 20)) + "\"");
    }
    TableEntry entry;
    entry.igsName = MakeIgsName(Columns(line, 1, 15), Columns(line, 17, 20));
    const int sourceColumn = DataSourceColumn(line);
    entry.description = std::string(Trim(Columns(line, 22, sourceColumn - 1)));
    entry.calibration = std::string(Trim(Columns(line, sourceColumn, 80)));
    entry.line = lineNumber;
    auto [found, inserted] = seen.emplace(entry.igsName, lineNumber);
    if (!inserted) {
      reporter.Report(lineNumber, "duplicate antenna \"" + entry.igsName + "\" (first at line " +
                                      std::to_string(found->second) + "); entry skipped");
      continue;
    }
    entries_.push_back(std::move(entry));
  }
}

bool NgsTable::ReadFrequency(int firstLine, FrequencyModel* frequency, FileReporter& reporter) const {
  // firstLine is the 1-based line of the offset line.
  const std::vector<std::string_view>& lines = file_->lines;
  std::vector<double> offsets;
  std::vector<double> high;
  std::vector<double> low;
  std::string error;
  if (!ParseValues(lines[firstLine - 1], kOffsetFields, &offsets, &error) ||
      !CheckMillimetres(offsets, &error)) {
    reporter.Report(firstLine, "offset line: " + error);
    return false;
  }
  if (!ParseValues(lines[firstLine], kHighFields, &high, &error) || !CheckMillimetres(high, &error)) {
    reporter.Report(firstLine + 1, "variations 90..45: " + error);
    return false;
  }
  if (!ParseValues(lines[firstLine + 1], kLowFields, &low, &error) || !CheckMillimetres(low, &error)) {
    reporter.Report(firstLine + 2, "variations 40..0: " + error);
    return false;
  }
  for (int k = 0; k < 3; ++k) frequency->offsetNeuMm[static_cast<size_t>(k)] = static_cast<float>(offsets[k]);
  // File order is 90 down to 0; row i of the model is elevation 5 * i.
  std::vector<double> fromZenith = high;
  fromZenith.insert(fromZenith.end(), low.begin(), low.end());
  frequency->valuesMm.assign(kElevationValues, 0.0f);
  for (int i = 0; i < kElevationValues; ++i) {
    frequency->valuesMm[static_cast<size_t>(i)] = static_cast<float>(fromZenith[kElevationValues - 1 - i]);
  }
  return true;
}

bool NgsTable::BuildModel(size_t index, PhaseModel* model, DiagnosticSink& sink) const {
  FileReporter reporter(file_->path, sink);
  const int nameLine = entries_[index].line;
  PhaseModel built;
  if (!ReadFrequency(nameLine + 1, &built.first, reporter) ||
      !ReadFrequency(nameLine + 4, &built.second, reporter)) {
    return false;
  }
  built.hasSecond = true;
  built.elevStart = 0;
  built.elevEnd = 90;
  built.elevStep = 5;
  built.azimuthStep = 0;
  built.rows = kElevationValues;
  built.columns = 1;
  *model = std::move(built);
  return true;
}

}  // namespace

std::unique_ptr<PhaseTable> LoadNgsTable(const std::string& path, DiagnosticSink& sink) {
  std::unique_ptr<TextFile> file = ReadTextFile(path, sink);
  if (!file) return nullptr;
  return LoadNgsTable(std::move(file), sink);
}

std::unique_ptr<PhaseTable> LoadNgsTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  auto table = std::make_unique<NgsTable>(std::move(file));
  table->Index(sink);
  if (table->Entries().empty()) {
    sink.Report(table->Path(), 0, "no antenna entry found: not a usable NGS calibration file");
    return nullptr;
  }
  return table;
}

}  // namespace antdb
