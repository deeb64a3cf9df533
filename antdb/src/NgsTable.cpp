// The NGS antenna calibration format ("ant_info.003"): a header, then seven
// lines per antenna: the name line (model in columns 1-15, radome in 17-20,
// description in 22-61, data source in 62-80), then L1 offset (north, east,
// up, mm, 3F10.1), L1 variations at elevation 90..45 (10F6.1) and 40..0
// (9F6.1), and the same three lines for L2.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FileReporter.h"
#include "FixedColumns.h"
#include "IgsName.h"
#include "LineScanner.h"
#include "NameFieldIndex.h"
#include "NameKey.h"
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

// The buffer an NGS file is read through. Its lines are short and it is
// read once, so a few reads of 32 KiB cost little more than one of the
// whole file (an 87 KB file in three). A buffer the file's size would be
// the open's largest block, taken and freed again beside the database being
// built and the one that the open replaces, which the C library may then
// hand back to the system and take again at the next open (brk and page
// faults): in 98 opens of Debian's ngs_abs.pcv, 75 brk calls against 9. How
// much that costs depends on where the heap's blocks fall: one state of
// the code took 0.19 ms an open that way against 0.145 ms with this buffer,
// the present one the same time with either.
constexpr std::size_t kScanBufferBytes = 32 * 1024;

// An entry's description and data source take at most columns 22-80.
constexpr std::size_t kMostEntryTextBytes = 80 - 22 + 1;

constexpr int kValueLines = 6;
// The two frequencies of every entry, as ANTEX codes them: GPS L1 and L2.
// Each has three value lines: L1 from the line after the name line, L2 from
// the fourth.
const char kL1[] = "G01";
const char kL2[] = "G02";
constexpr int kL1Line = 1;
constexpr int kL2Line = 4;
constexpr int kElevationValues = 19;  // 90, 85, ..., 0 degrees

// The three value lines of a frequency, from column 1 of the line.
constexpr FieldRun kOffsetFields{1, 10, 3};     // north, east, up: 3F10.1
constexpr FieldRun kHighFields{1, 6, 10};       // elevations 90..45: 10F6.1
constexpr FieldRun kLowFields{1, 6, 9};         // elevations 40..0: 9F6.1
static_assert(kHighFields.count + kLowFields.count == kElevationValues);

// A line of blanks only, tested from its end: a line that is not ends, as
// most do, in something else.
bool IsBlankLine(std::string_view line) { return TrimRight(line).empty(); }

// True when `c` can begin a number that ParseNumber reads: a digit, a sign
// or a point (it refuses "nan", "inf" and the like).
bool MayBeginNumber(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// A line of numbers only: the value lines of an entry. A name line fails at
// its first byte, before its first word is read as a number.
bool IsNumberLine(std::string_view line) {
  line = Trim(line);
  if (line.empty() || !MayBeginNumber(line[0])) return false;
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

  // Indexes the file's lines, which `scanner` reads (NgsIndexer).
  void Index(LineScanner& scanner, DiagnosticSink& sink);
  // An entry that the index takes, its six value lines at [begin, end).
  void AddEntry(TableEntry entry, std::string_view description, std::string_view calibration, std::uint64_t begin,
                std::uint64_t end) {
    entries_.push_back(std::move(entry));
    AddEntryTexts(description, calibration);
    values_.push_back(ValueLines{begin, end});
  }
  bool BuildModel(size_t index, const FrequencyPair& pair, PhaseModel* model, DiagnosticSink& sink) const override;
  // After the index: of text held in memory, only the value lines that
  // BuildModel reads again are kept.
  void KeepOnlyValueLines() {
    std::vector<TextFile::Range> lines;
    lines.reserve(values_.size());
    for (const ValueLines& entry : values_) lines.push_back({entry.begin, entry.end});
    file_->KeepOnly(std::move(lines));
  }

 private:
  // Where an entry's six value lines lie in the file.
  struct ValueLines {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
  };

  // `lines` are the three value lines of a frequency; the first is line
  // `firstLine` of the file.
  bool ReadFrequency(const std::string_view* lines, int firstLine, FrequencyModel* frequency,
                     FileReporter& reporter) const;

  std::vector<ValueLines> values_;  // parallel to entries_
};

// Indexes the lines as the scanner gives them, in one pass that holds no
// line but the one it must look back to: the name line of the entry being
// read, and in the header the line whose successor decides whether it
// begins the body.
class NgsIndexer {
 public:
  // `expected`: about how many entries the file holds, for which room is
  // made at once.
  NgsIndexer(NgsTable& table, FileReporter& reporter, std::size_t expected) : table_(table), reporter_(reporter) {
    seen_.Reserve(expected);
  }

  // The next line of the file, `begin` and `end` its position.
  void Line(std::string_view line, std::uint64_t begin, std::uint64_t end) {
    ++number_;
    if (inHeader_) return HeaderLine(line, begin, end);
    BodyLine(line, number_, begin, end);
  }
  // After the last line.
  void Finish() {
    // A last header candidate has no value line after it: header.
    if (!inHeader_) FinishEntry();
  }

 private:
  // The header runs up to the first name line (a line that value lines
  // follow) or the first stray value line, which the body then reports.
  void HeaderLine(std::string_view line, std::uint64_t begin, std::uint64_t end) {
    if (haveCandidate_) {
      haveCandidate_ = false;
      if (IsValueLine(line) && !IsHeaderLine(line)) {
        inHeader_ = false;
        BodyLine(candidate_, number_ - 1, candidateBegin_, candidateEnd_);
        return BodyLine(line, number_, begin, end);
      }
    }
    if (IsHeaderLine(line)) return;
    if (IsNumberLine(line)) {
      inHeader_ = false;
      return BodyLine(line, number_, begin, end);
    }
    candidate_.assign(line);
    candidateBegin_ = begin;
    candidateEnd_ = end;
    haveCandidate_ = true;
  }

  void BodyLine(std::string_view line, int lineNumber, std::uint64_t begin, std::uint64_t end) {
    if (IsValueLine(line)) {
      if (inEntry_) {
        if (values_ == 0) valuesBegin_ = begin;
        if (++values_ == kValueLines) valuesEnd_ = end;
        return;
      }
      // Value lines outside an entry: reported once for their run.
      if (!inStrayRun_) reporter_.Error(lineNumber, "value line outside an antenna entry; skipped");
      inStrayRun_ = true;
      return;
    }
    FinishEntry();
    inStrayRun_ = false;
    if (IsBlankLine(line)) return;
    name_.assign(line);
    nameLine_ = lineNumber;
    values_ = 0;
    inEntry_ = true;
  }

  // The entry whose name line and value lines have been read, if any.
  void FinishEntry() {
    if (!inEntry_) return;
    inEntry_ = false;
    const std::string_view line = name_;
    const int lineNumber = nameLine_;
    if (values_ != kValueLines) {
      reporter_.Error(lineNumber, "antenna entry has " + std::to_string(values_) + " value lines, not " +
                                      std::to_string(kValueLines) + "; entry skipped");
      return;
    }
    if (!Trim(Columns(line, 16, 16)).empty()) {
      reporter_.Error(lineNumber, "column 16 must be blank (model in columns 1-15); entry skipped");
      return;
    }
    if (!Trim(Columns(line, 21, 21)).empty()) {
      reporter_.Warning(lineNumber, "column 21 is not blank: the radome field (columns 17-20) may be misplaced; "
                                   "read as \"" + std::string(Columns(line, 17, 20)) + "\"");
    }
    TableEntry entry;
    entry.SetIgsName(Columns(line, 1, 15), Columns(line, 17, 20));
    NameKey name;
    name.Assign(entry.IgsName());
    const std::vector<TableEntry>& taken = table_.Entries();
    const int first = seen_.InsertMatching(name.Hash(), static_cast<int>(taken.size()), [&](int other) {
      return taken[static_cast<std::size_t>(other)].IgsName() == entry.IgsName();
    });
    if (first != NameFieldIndex::kAbsent) {
      reporter_.Error(lineNumber, "duplicate antenna \"" + std::string(entry.IgsName()) + "\" (first at line " +
                                      std::to_string(taken[static_cast<std::size_t>(first)].line) +
                                      "); entry skipped");
      return;
    }
    const int sourceColumn = DataSourceColumn(line);
    entry.AddFrequency(kL1);
    entry.AddFrequency(kL2);
    entry.line = lineNumber;
    table_.AddEntry(std::move(entry), Trim(Columns(line, 22, sourceColumn - 1)),
                    Trim(Columns(line, sourceColumn, 80)), valuesBegin_, valuesEnd_);
  }

  NgsTable& table_;
  FileReporter& reporter_;
  int number_ = 0;                 // of the current line
  bool inHeader_ = true;
  // In the header: a line that begins the body when a value line follows.
  bool haveCandidate_ = false;
  std::string candidate_;
  std::uint64_t candidateBegin_ = 0;
  std::uint64_t candidateEnd_ = 0;
  // In the body: the entry being read.
  bool inEntry_ = false;
  bool inStrayRun_ = false;        // in a run of value lines outside an entry
  std::string name_;               // its name line
  int nameLine_ = 0;
  int values_ = 0;                 // value lines after it so far
  std::uint64_t valuesBegin_ = 0;  // position of the first
  std::uint64_t valuesEnd_ = 0;    // just past the sixth
  NameFieldIndex seen_;            // the entries taken, by IGS name
};

void NgsTable::Index(LineScanner& scanner, DiagnosticSink& sink) {
  FileReporter reporter(file_->Path(), sink);
  // An entry takes seven lines of 50 to 80 bytes: the size bounds the count
  // from above (a file of anything else makes room for nothing it fills).
  constexpr std::uint64_t kEntryBytes = 7 * 50;
  const std::size_t expected =
      static_cast<std::size_t>(std::min<std::uint64_t>(file_->Size() / kEntryBytes, std::uint64_t{1} << 16));
  entries_.reserve(expected);
  entryTexts_.reserve(expected * kMostEntryTextBytes);
  textEnds_.reserve(2 * expected);
  values_.reserve(expected);
  NgsIndexer indexer(*this, reporter, expected);
  while (scanner.Next()) indexer.Line(scanner.Line(), scanner.Begin(), scanner.End());
  indexer.Finish();
  entries_.shrink_to_fit();
  entryTexts_.shrink_to_fit();
  textEnds_.shrink_to_fit();
  values_.shrink_to_fit();
}

bool NgsTable::ReadFrequency(const std::string_view* lines, int firstLine, FrequencyModel* frequency,
                             FileReporter& reporter) const {
  std::vector<double> offsets;
  std::vector<double> high;
  std::vector<double> low;
  std::string error;
  if (!ParseValues(lines[0], kOffsetFields, &offsets, &error) ||
      !CheckMillimetres(offsets, &error)) {
    reporter.Error(firstLine, "offset line: " + error);
    return false;
  }
  if (!ParseValues(lines[1], kHighFields, &high, &error) || !CheckMillimetres(high, &error)) {
    reporter.Error(firstLine + 1, "variations 90..45: " + error);
    return false;
  }
  if (!ParseValues(lines[2], kLowFields, &low, &error) || !CheckMillimetres(low, &error)) {
    reporter.Error(firstLine + 2, "variations 40..0: " + error);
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

bool NgsTable::BuildModel(size_t index, const FrequencyPair& pair, PhaseModel* model,
                          DiagnosticSink& sink) const {
  FileReporter reporter(file_->Path(), sink);
  const int nameLine = entries_[index].line;
  // The first line of a frequency's values after the name line, 0 for a
  // frequency that NGS files do not have.
  auto offsetOf = [](const std::string& code) { return code == kL1 ? kL1Line : code == kL2 ? kL2Line : 0; };
  const int first = offsetOf(pair.first);
  const int second = offsetOf(pair.second);
  if (first == 0) return false;  // not a model of this pair: nothing to report
  std::string bytes;
  std::vector<std::string_view> lines;
  if (!ReadLinesAgain(*file_, values_[index].begin, values_[index].end, kValueLines, &bytes, &lines)) {
    reporter.Error(nameLine, kChangedFileMessage);
    return false;
  }
  // lines[0] is the line after the name line.
  PhaseModel built;
  if (!ReadFrequency(&lines[static_cast<size_t>(first - 1)], nameLine + first, &built.first, reporter) ||
      (second != 0 &&
       !ReadFrequency(&lines[static_cast<size_t>(second - 1)], nameLine + second, &built.second, reporter))) {
    return false;
  }
  built.hasSecond = second != 0;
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

bool StartsAsNgs(const TextFile& file) {
  LineScanner scanner(file, LineScanner::kFirstLineBytes);
  while (scanner.Next()) {
    const std::string_view line = scanner.Line();
    if (IsBlankLine(line)) continue;
    return Trim(line).substr(0, 9) == "<ant_info";
  }
  return false;
}

std::unique_ptr<PhaseTable> ReadNgsTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  auto table = std::make_unique<NgsTable>(std::move(file));
  // As for ANTEX: a file that turns out to be binary data is reported as
  // that alone.
  DiagnosticSink own;
  LineScanner scanner(table->File(), kScanBufferBytes);
  table->Index(scanner, own);
  if (scanner.Failed()) {
    sink.Error(table->Path(), scanner.ProblemLine(), scanner.Problem());
    return nullptr;
  }
  sink.Append(own);
  if (table->Entries().empty()) {
    sink.Error(table->Path(), 0, "no antenna entry found: not a usable NGS calibration file");
    return nullptr;
  }
  table->KeepOnlyValueLines();
  return table;
}

}  // namespace antdb
