// IGS ANTEX 1.3 / 1.4. Records carry their label in columns 61-80; the data
// rows of a frequency section carry none. Only receiver type means are
// indexed: satellite blocks (a satellite code such as G01 in columns 21-23 of
// TYPE / SERIAL NO) and individual calibrations (a serial number) are passed
// over, counted, and named once per file, so an individual calibration never
// replaces a type mean. Every frequency section of a block is indexed by its
// code; a model takes the two frequencies of its table's pair and nothing
// else, so another system's frequency never takes their place.
//
// Loading reads every record but the data rows, which it only counts; the
// rows of the pair's frequencies are parsed by BuildModel on first use.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "AntexRows.h"
#include "FileReporter.h"
#include "FrequencyPair.h"
#include "FixedColumns.h"
#include "IgsName.h"
#include "LineScanner.h"
#include "NameIndex.h"
#include "PhaseTable.h"
#include "WholeDegrees.h"

namespace antdb {
namespace {

enum class Label {
  kVersion, kPcvType, kEndOfHeader, kComment, kStartOfAntenna, kTypeSerial, kMethod, kDazi, kZenith,
  kFrequencyCount, kValidFrom, kValidUntil, kSinexCode, kStartOfFrequency, kNorthEastUp, kEndOfFrequency,
  kStartOfRms, kEndOfRms, kEndOfAntenna,
};

struct KnownLabel {
  std::string_view text;
  Label label;
};
constexpr KnownLabel kKnownLabels[] = {
    {"ANTEX VERSION / SYST", Label::kVersion},    {"PCV TYPE / REFANT", Label::kPcvType},
    {"END OF HEADER", Label::kEndOfHeader},       {"COMMENT", Label::kComment},
    {"START OF ANTENNA", Label::kStartOfAntenna}, {"TYPE / SERIAL NO", Label::kTypeSerial},
    {"METH / BY / # / DATE", Label::kMethod},     {"DAZI", Label::kDazi},
    {"ZEN1 / ZEN2 / DZEN", Label::kZenith},       {"# OF FREQUENCIES", Label::kFrequencyCount},
    {"VALID FROM", Label::kValidFrom},            {"VALID UNTIL", Label::kValidUntil},
    {"SINEX CODE", Label::kSinexCode},            {"START OF FREQUENCY", Label::kStartOfFrequency},
    {"NORTH / EAST / UP", Label::kNorthEastUp},   {"END OF FREQUENCY", Label::kEndOfFrequency},
    {"START OF FREQ RMS", Label::kStartOfRms},    {"END OF FREQ RMS", Label::kEndOfRms},
    {"END OF ANTENNA", Label::kEndOfAntenna},
};

// True when `text` is blanks and tabs only (Trim(text).empty()). Its last
// byte tells most lines apart at once (a data row ends in a digit).
inline bool IsBlankText(std::string_view text) {
  if (!text.empty() && text.back() != ' ' && text.back() != '\t') return false;
  for (const char c : text) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

// Whether columns 61-80 of a line may hold a label. Every label begins with
// a capital letter or '#' in column 61, which a data row (numbers there)
// never has: most lines of a file are told apart by that byte alone.
inline bool MayHoldLabel(std::string_view line) {
  if (line.size() <= 60) return false;
  const char first = line[60];
  return (first >= 'A' && first <= 'Z') || first == '#';
}

// The known labels by their length and first byte (a capital letter or
// '#', as MayHoldLabel asks): kKnownLabels' index, -1 for none. No two
// labels share both.
constexpr int kMaxLabelLength = 20;
constexpr int kFirstBytes = 27;  // 'A' to 'Z', then '#'
constexpr int FirstByteIndex(char first) { return first == '#' ? 26 : first - 'A'; }
using LabelTable = std::array<std::array<signed char, kFirstBytes>, kMaxLabelLength + 1>;
constexpr LabelTable MakeLabelTable() {
  LabelTable table{};
  for (auto& row : table) {
    for (signed char& k : row) k = -1;
  }
  for (std::size_t k = 0; k < std::size(kKnownLabels); ++k) {
    const std::string_view text = kKnownLabels[k].text;
    table[text.size()][static_cast<std::size_t>(FirstByteIndex(text[0]))] = static_cast<signed char>(k);
  }
  return table;
}
constexpr LabelTable kLabelTable = MakeLabelTable();
constexpr bool LabelTableHoldsEveryLabel() {
  for (std::size_t k = 0; k < std::size(kKnownLabels); ++k) {
    const std::string_view text = kKnownLabels[k].text;
    if (text.size() < 4 || text.size() > static_cast<std::size_t>(kMaxLabelLength)) return false;
    if (kLabelTable[text.size()][static_cast<std::size_t>(FirstByteIndex(text[0]))] != static_cast<signed char>(k)) {
      return false;
    }
  }
  return true;
}
static_assert(LabelTableHoldsEveryLabel(), "labels of 4 to 20 bytes, told apart by length and first byte");

// The bytes of every known label, in kKnownLabels' order, in one table of
// their own: LabelOf reads them next to the index that leads there.
using LabelBytes = std::array<std::array<char, kMaxLabelLength>, std::size(kKnownLabels)>;
constexpr LabelBytes MakeLabelBytes() {
  LabelBytes bytes{};
  for (std::size_t k = 0; k < std::size(kKnownLabels); ++k) {
    for (std::size_t i = 0; i < kKnownLabels[k].text.size(); ++i) bytes[k][i] = kKnownLabels[k].text[i];
  }
  return bytes;
}
constexpr LabelBytes kLabelBytes = MakeLabelBytes();

// Whether the `n` bytes at `a` and at `b`, 4 to 20 of them, are equal: two
// or three word compares, where a memcmp call costs more than the bytes.
inline bool SameLabelText(const char* a, const char* b, std::size_t n) {
  auto same = [&](std::size_t at, auto word) {
    std::memcpy(&word, a + at, sizeof word);
    auto other = word;
    std::memcpy(&other, b + at, sizeof other);
    return word == other;
  };
  if (n < 8) return same(0, std::uint32_t{}) && same(n - 4, std::uint32_t{});
  return same(0, std::uint64_t{}) && same(n - 8, std::uint64_t{}) && (n <= 16 || same(8, std::uint64_t{}));
}

// The label of a record line, if columns 61-80 hold one.
const Label* LabelOf(std::string_view line) {
  if (!MayHoldLabel(line)) return nullptr;
  const std::string_view text = TrimRight(Columns(line, 61, 80));
  const int k = kLabelTable[text.size()][static_cast<std::size_t>(FirstByteIndex(text[0]))];
  if (k < 0) return nullptr;
  const std::size_t known = static_cast<std::size_t>(k);
  return SameLabelText(kLabelBytes[known].data(), text.data(), text.size()) ? &kKnownLabels[known].label : nullptr;
}

// Why a line without a label is wrong: a known label elsewhere in the line
// (the one that begins first; the longer of two that begin together), or no
// record at all.
std::string UnrecognisedLine(std::string_view line) {
  std::string_view found;
  size_t foundAt = std::string_view::npos;
  for (const KnownLabel& known : kKnownLabels) {
    const size_t at = line.find(known.text);
    if (at < foundAt || (at == foundAt && at != std::string_view::npos && known.text.size() > found.size())) {
      found = known.text;
      foundAt = at;
    }
  }
  if (foundAt == std::string_view::npos) return "unrecognised line (no record label in columns 61-80)";
  return "record label \"" + std::string(found) + "\" in columns " + std::to_string(foundAt + 1) + "-" +
         std::to_string(foundAt + found.size()) + ", not 61-80";
}

// A satellite code, a system letter and two digits in columns 21-23 with
// nothing else up to column 40.
bool IsSatelliteCode(std::string_view line) {
  return IsSystemCode(Columns(line, 21, 23)) && Trim(Columns(line, 24, 40)).empty();
}

// Kept for every frequency of every block of the file: 40 bytes.
struct FrequencySection {
  std::uint64_t rowsBegin = 0;   // position of the NOAZI row in the file
  std::uint32_t rowsLength = 0;  // bytes of the data rows, line ends included
  int firstRowLine = 0;          // 1-based line of the NOAZI row
  int rowCount = 0;              // 1 + azimuth rows, or 1 alone: NOAZI only
  std::array<float, 3> offsetNeuMm{};
  char code[4] = {};             // G01, E05, ...: at most 3 bytes (columns 4-6), NUL-ended

  std::string_view CodeText() const {
    return std::string_view(code, code[0] == '\0' ? 0 : code[1] == '\0' ? 1 : code[2] == '\0' ? 2 : 3);
  }
  std::string Code() const { return std::string(CodeText()); }
  void SetCode(std::string_view text) { text.copy(code, sizeof code - 1); }
};

// The section of `code` among [first, last), or null.
const FrequencySection* FindSection(const FrequencySection* first, const FrequencySection* last,
                                    std::string_view code) {
  for (; first != last; ++first) {
    if (first->CodeText() == code) return first;
  }
  return nullptr;
}

// What BuildModel needs of a block, fixed when it was indexed.
struct AntexBlock {
  double dazi = 0.0;
  double zen1 = 0.0;
  double dzen = 0.0;
  int zenithValues = 0;   // values per data row
  int azimuthRows = 0;    // 0 for NOAZI only, else 360 / DAZI + 1
  int zenithFactor = 1;   // keep every k-th zenith node (whole degrees)
  int azimuthFactor = 1;  // keep every k-th azimuth row
  // Its frequency sections, in file order and with unique codes: these
  // entries of the table's one vector of sections.
  std::uint32_t firstSection = 0;
  std::uint32_t sectionCount = 0;
};

class AntexTable : public PhaseTable {
 public:
  explicit AntexTable(std::unique_ptr<TextFile> file) : PhaseTable(std::move(file)) {}

  // False when the file is not ANTEX at all.
  bool Index(LineScanner& scanner, DiagnosticSink& sink);
  bool BuildModel(size_t index, const FrequencyPair& pair, PhaseModel* model, DiagnosticSink& sink) const override;
  // After the index: of text held in memory, only the data rows that
  // BuildModel reads again are kept.
  void KeepOnlyDataRows() {
    std::vector<TextFile::Range> rows;
    rows.reserve(sections_.size());
    for (const FrequencySection& f : sections_) rows.push_back({f.rowsBegin, f.rowsBegin + f.rowsLength});
    file_->KeepOnly(std::move(rows));
  }

 private:
  friend class AntexIndexer;
  const FrequencySection* SectionOf(const AntexBlock& block, std::string_view code) const {
    const FrequencySection* first = sections_.data() + block.firstSection;
    return FindSection(first, first + block.sectionCount, code);
  }

  std::vector<AntexBlock> blocks_;  // parallel to entries_
  std::vector<FrequencySection> sections_;  // of every block, block after block
};

// The numbers of the block records that carry them, in the columns of the
// ANTEX format (its FORTRAN formats beside them), counted from column 1 of
// the record's data, columns 1-60.
constexpr FieldRun kDaziFields{3, 6, 1};          // DAZI: 2X,F6.1
constexpr FieldRun kZenithFields{3, 6, 3};        // ZEN1 / ZEN2 / DZEN: 2X,3F6.1
constexpr FieldRun kNorthEastUpFields{1, 10, 3};  // NORTH / EAST / UP: 3F10.2, mm

// A labelled record's data: the columns before its label.
std::string_view RecordData(std::string_view line) { return Columns(line, 1, 60); }

// A data row of a frequency section: its head, NOAZI (3X,A5) or the azimuth
// in degrees (F8.1), then one value per zenith node (mF8.2, mm), counted from
// the first column after the head.
FieldRun RowValueFields(int count) { return FieldRun{1, kRowValueWidth, count}; }
std::string_view RowValues(std::string_view line) {
  return line.size() > kRowHeadWidth ? line.substr(kRowHeadWidth) : std::string_view();
}

// The frequency code of START OF FREQUENCY and END OF FREQUENCY (3X,A1,I2).
std::string_view FrequencyCode(std::string_view line) { return Trim(Columns(line, 4, 6)); }

// The records a receiver block needs, in the order their absence is reported.
constexpr Label kRequiredRecords[] = {Label::kTypeSerial, Label::kDazi, Label::kZenith};

// The text of `label`, as it stands in columns 61-80.
std::string_view LabelText(Label label) {
  for (const KnownLabel& known : kKnownLabels) {
    if (known.label == label) return known.text;
  }
  return {};
}

// A set of labels, as bits.
class LabelSet {
 public:
  bool Has(Label label) const { return (bits_ & Bit(label)) != 0; }
  // False when the label was already in the set.
  bool Insert(Label label) {
    const bool added = !Has(label);
    bits_ |= Bit(label);
    return added;
  }

 private:
  static std::uint32_t Bit(Label label) { return std::uint32_t{1} << static_cast<int>(label); }
  std::uint32_t bits_ = 0;
};

// The frequency section being read, or the last one read.
struct OpenFrequency {
  int startLine = 0;      // line of its START OF FREQUENCY
  LabelSet seen;          // records of the section read so far
  FrequencySection values;
};

// Counts the scanner's current line as a data row of `frequency`: its
// values are read when a model is built.
inline void CountDataRow(FrequencySection& frequency, const LineScanner& scanner) {
  if (frequency.rowCount == 0) {
    frequency.firstRowLine = scanner.Number();
    frequency.rowsBegin = scanner.Begin();
  }
  frequency.rowsLength = static_cast<std::uint32_t>(scanner.End() - frequency.rowsBegin);
  ++frequency.rowCount;
}

// Whether a line of a frequency section is a data row: no label, not blank.
inline bool IsDataRow(std::string_view line) { return !MayHoldLabel(line) && !IsBlankText(line); }

// The block being read while indexing. Its records are tracked by the labels
// seen; a block is read to its end, passed over or skipped.
struct OpenBlock {
  enum class Fate {
    kRead,      // indexed at END OF ANTENNA when it is complete
    kPassOver,  // satellite antenna or individual calibration (counted)
    kSkipped,   // malformed: reported once, then read past
  };
  enum class Section { kNone, kFrequency, kRms };

  int startLine = 0;
  Fate fate = Fate::kRead;
  Section section = Section::kNone;
  LabelSet seen;                       // records of the block read so far
  long long declaredFrequencies = -1;  // # OF FREQUENCIES; -1 when absent
  int sections = 0;                    // frequency sections ended
  double zen2 = 0.0;
  TableEntry entry;
  AntexBlock block;
  OpenFrequency frequency;
};

class AntexIndexer {
 public:
  AntexIndexer(AntexTable& table, LineScanner& scanner, DiagnosticSink& sink)
      : table_(table), scanner_(scanner), sink_(sink), reporter_(table.file_->Path(), sink) {}

  bool Run();

 private:
  void Fail(OpenBlock& block, int line, const std::string& why) {
    if (block.fate != OpenBlock::Fate::kSkipped) reporter_.Error(line, why + "; antenna block skipped");
    block.fate = OpenBlock::Fate::kSkipped;
  }
  bool ReadHeader(bool* pending);
  // Counts the scanner's current line, a data row of `frequency`, and the
  // data rows after it. True when it stops at a line that is none, which
  // is then the scanner's current line; false at the end of the text.
  bool CountDataRows(FrequencySection& frequency) {
    do {
      CountDataRow(frequency, scanner_);
      // The rows of a section are mostly of one length.
      if (!scanner_.NextOfLength(static_cast<std::size_t>(scanner_.End() - scanner_.Begin()))) return false;
    } while (IsDataRow(scanner_.Line()));
    return true;
  }
  void BlockLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label);
  void FrequencyLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label);
  void Finish(OpenBlock& block, int lineNumber);
  bool CheckAngles(OpenBlock& block);
  void ReportPassedOver();

  AntexTable& table_;
  LineScanner& scanner_;
  DiagnosticSink& sink_;
  FileReporter reporter_;
  NameIndex names_;  // the type means indexed so far -> line of their block
  // The frequency sections of the open block ended so far: kept here, where
  // their room is reused block after block, until the block is indexed.
  std::vector<FrequencySection> sections_;
  // Reused by every record, so that reading one allocates nothing.
  std::vector<double> values_;
  std::string error_;
  int satellites_ = 0;   // satellite blocks passed over
  int individuals_ = 0;  // individual calibrations passed over
};

// Reads the header up to END OF HEADER. `pending` tells whether the current
// line of the scanner belongs to the body already (a START OF ANTENNA
// without END OF HEADER before it).
bool AntexIndexer::ReadHeader(bool* pending) {
  *pending = false;
  const Label* first = scanner_.Next() ? LabelOf(scanner_.Line()) : nullptr;
  if (first == nullptr || *first != Label::kVersion) {
    reporter_.Error(1, "not an ANTEX file: the first record must be ANTEX VERSION / SYST");
    return false;
  }
  double version = 0.0;
  if (!ParseNumber(Columns(scanner_.Line(), 1, 8), &version)) {
    reporter_.Error(1, "ANTEX version is not a number");
    return false;
  }
  char format[32];
  std::snprintf(format, sizeof format, "ANTEX %.1f", version);
  table_.format_ = format;
  if (std::fabs(version - 1.3) > 1e-6 && std::fabs(version - 1.4) > 1e-6) {
    reporter_.Warning(1, std::string(format) + " is not 1.3 or 1.4; read as 1.4");
  }
  while (scanner_.Next()) {
    const std::string_view line = scanner_.Line();
    const int lineNumber = scanner_.Number();
    const Label* label = LabelOf(line);
    if (label == nullptr) {
      if (!Trim(line).empty()) reporter_.Warning(lineNumber, UnrecognisedLine(line) + "; ignored");
      continue;
    }
    switch (*label) {
      case Label::kEndOfHeader:
        return true;
      case Label::kPcvType: {
        const std::string_view type = Columns(line, 1, 1);
        if (type == "A") {
          table_.absolute_ = true;
        } else if (type != "R") {
          reporter_.Error(lineNumber, "PCV TYPE must be A (absolute) or R (relative)");
        }
        break;
      }
      case Label::kComment:
        break;
      case Label::kStartOfAntenna:
        reporter_.Warning(lineNumber, "END OF HEADER is missing");
        *pending = true;
        return true;
      default:
        reporter_.Warning(lineNumber, "record out of place in the header; ignored");
        break;
    }
  }
  reporter_.Error(scanner_.Number(), "file ends in its header (no END OF HEADER): truncated");
  return true;
}

bool AntexIndexer::CheckAngles(OpenBlock& block) {
  AntexBlock& b = block.block;
  const int line = block.startLine;
  if (!(b.dzen > 0.0)) {
    Fail(block, line, "DZEN must be positive");
    return false;
  }
  if (!(b.zen1 >= 0.0 && b.zen1 < 90.0 && block.zen2 > b.zen1 && block.zen2 <= 180.0)) {
    Fail(block, line, "zenith range ZEN1..ZEN2 is unusable (needs 0 <= ZEN1 < 90 and ZEN1 < ZEN2 <= 180)");
    return false;
  }
  int intervals = 0;
  if (!IsWholeDegrees((block.zen2 - b.zen1) / b.dzen, &intervals) || intervals > 18000) {
    Fail(block, line, "ZEN2 - ZEN1 is not a whole number of DZEN steps");
    return false;
  }
  b.zenithValues = intervals + 1;
  int whole = 0;
  if (!IsWholeDegrees(b.zen1, &whole)) {
    Fail(block, line, "ZEN1 is not a whole number of degrees; the grid cannot be given in whole degrees");
    return false;
  }
  // ZEN1 < 90 above, but a hair below 90 counts as whole 90 here: the grid
  // would then end at elevation 0 instead of above the horizon.
  if (whole >= 90) {
    Fail(block, line, "ZEN1 rounds to 90 degrees; the grid would reach no elevation above the horizon");
    return false;
  }
  b.zenithFactor = WholeDegreeFactor(b.dzen);
  if (b.zenithFactor == 0) {
    Fail(block, line, "DZEN cannot be brought to whole degrees");
    return false;
  }
  if (b.dazi < 0.0) {
    Fail(block, line, "DAZI must not be negative");
    return false;
  }
  if (b.dazi > 0.0) {
    int steps = 0;
    if (!IsWholeDegrees(360.0 / b.dazi, &steps) || steps > 36000) {
      Fail(block, line, "DAZI does not divide 360 degrees");
      return false;
    }
    b.azimuthRows = steps + 1;
    b.azimuthFactor = WholeDegreeFactor(b.dazi);
    int step = 0;
    if (b.azimuthFactor == 0 || !IsWholeDegrees(b.azimuthFactor * b.dazi, &step) || 360 % step != 0) {
      Fail(block, line, "DAZI cannot be brought to whole degrees that divide 360");
      return false;
    }
  }
  return true;
}

void AntexIndexer::Finish(OpenBlock& block, int lineNumber) {
  if (block.fate != OpenBlock::Fate::kRead) return;
  if (block.section != OpenBlock::Section::kNone) {
    Fail(block, lineNumber,
         "END OF ANTENNA inside a frequency section (line " + std::to_string(block.frequency.startLine) + ")");
    return;
  }
  for (const Label required : kRequiredRecords) {
    if (!block.seen.Has(required)) {
      return Fail(block, block.startLine, "no " + std::string(LabelText(required)) + " record");
    }
  }
  if (!CheckAngles(block)) return;
  if (block.declaredFrequencies >= 0 && block.declaredFrequencies != block.sections) {
    return Fail(block, block.startLine,
                "# OF FREQUENCIES says " + std::to_string(block.declaredFrequencies) + ", the block has " +
                    std::to_string(block.sections) + " frequency sections");
  }
  AntexBlock& b = block.block;
  if (sections_.empty()) return Fail(block, block.startLine, "no frequency section");
  // A section gives one row per azimuth after its NOAZI row, or (as robot
  // calibrations do) its NOAZI row alone: that frequency has no azimuth
  // dependence, and the block is still read.
  const int expectedRows = 1 + b.azimuthRows;
  std::string noaziOnly;
  int noaziLine = 0;
  for (const FrequencySection& f : sections_) {
    if (f.rowCount == expectedRows) continue;
    if (b.azimuthRows > 0 && f.rowCount == 1) {
      noaziOnly += (noaziOnly.empty() ? "" : ", ") + f.Code();
      if (noaziLine == 0) noaziLine = f.firstRowLine;
      continue;
    }
    return Fail(block, f.firstRowLine > 0 ? f.firstRowLine : block.startLine,
                f.Code() + " has " + std::to_string(f.rowCount) + " data rows, DAZI calls for " +
                    std::to_string(expectedRows));
  }
  bool added = false;
  const int* first = names_.Insert(block.entry.IgsName(), block.startLine, &added);
  if (!added) {
    return Fail(block, block.startLine, "duplicate type mean of \"" + std::string(block.entry.IgsName()) +
                                            "\" (first at line " + std::to_string(*first) + ")");
  }
  if (!noaziOnly.empty()) {
    reporter_.Warning(noaziLine, noaziOnly + ": only the NOAZI row although DAZI is above 0; read without "
                                             "azimuth dependence");
  }
  for (const FrequencySection& f : sections_) block.entry.AddFrequency(f.CodeText());
  block.entry.line = block.startLine;
  b.firstSection = static_cast<std::uint32_t>(table_.sections_.size());
  b.sectionCount = static_cast<std::uint32_t>(sections_.size());
  table_.sections_.insert(table_.sections_.end(), sections_.begin(), sections_.end());
  table_.entries_.push_back(std::move(block.entry));
  table_.blocks_.push_back(b);
}

inline void AntexIndexer::FrequencyLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label) {
  OpenFrequency& frequency = block.frequency;
  const bool haveOffset = frequency.seen.Has(Label::kNorthEastUp);
  if (label == nullptr) {
    if (IsBlankText(line)) return Fail(block, lineNumber, "blank line in a frequency section");
    if (!haveOffset) return Fail(block, lineNumber, "data row before NORTH / EAST / UP");
    return CountDataRow(frequency.values, scanner_);
  }
  if (*label == Label::kNorthEastUp) {
    if (haveOffset) return Fail(block, lineNumber, "second NORTH / EAST / UP in one frequency");
    if (frequency.values.rowCount > 0) return Fail(block, lineNumber, "NORTH / EAST / UP after the data rows");
    if (!ParseValues(RecordData(line), kNorthEastUpFields, &values_, &error_) ||
        !CheckMillimetres(values_, &error_)) {
      return Fail(block, lineNumber, "NORTH / EAST / UP: " + error_);
    }
    for (size_t k = 0; k < 3; ++k) frequency.values.offsetNeuMm[k] = static_cast<float>(values_[k]);
    frequency.seen.Insert(Label::kNorthEastUp);
    return;
  }
  if (*label == Label::kEndOfFrequency) {
    const std::string_view code = FrequencyCode(line);
    if (code != frequency.values.CodeText()) {
      return Fail(block, lineNumber,
                  "END OF FREQUENCY " + std::string(code) + " closes frequency " + frequency.values.Code());
    }
    if (!haveOffset) return Fail(block, lineNumber, "frequency " + std::string(code) + " has no NORTH / EAST / UP");
    block.section = OpenBlock::Section::kNone;
    ++block.sections;
    sections_.push_back(frequency.values);
    return;
  }
  Fail(block, lineNumber, "record out of place inside frequency " + frequency.values.Code() + " (line " +
                              std::to_string(frequency.startLine) + ")");
}

// A line of a block outside its frequency sections.
void AntexIndexer::BlockLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label) {
  if (block.section == OpenBlock::Section::kRms) {
    if (label != nullptr && *label == Label::kEndOfRms) block.section = OpenBlock::Section::kNone;
    return;
  }
  if (label == nullptr) {
    if (Trim(line).empty()) return;
    return Fail(block, lineNumber, UnrecognisedLine(line));
  }
  std::vector<double>& values = values_;
  std::string& error = error_;
  switch (*label) {
    case Label::kTypeSerial: {
      if (!block.seen.Insert(Label::kTypeSerial)) return Fail(block, lineNumber, "second TYPE / SERIAL NO");
      if (IsSatelliteCode(line)) {
        ++satellites_;
        block.fate = OpenBlock::Fate::kPassOver;
        return;
      }
      if (!Trim(Columns(line, 21, 40)).empty()) {
        ++individuals_;
        block.fate = OpenBlock::Fate::kPassOver;
        return;
      }
      if (Trim(Columns(line, 1, 15)).empty()) return Fail(block, lineNumber, "antenna type is blank");
      if (!Trim(Columns(line, 16, 16)).empty()) {
        return Fail(block, lineNumber, "antenna type must have its model in columns 1-15 and radome in 17-20");
      }
      block.entry.SetIgsName(Columns(line, 1, 15), Columns(line, 17, 20));
      return;
    }
    case Label::kMethod: {
      // The non-blank parts, blank-separated, in a string of their size.
      const std::string_view parts[] = {Trim(Columns(line, 1, 20)), Trim(Columns(line, 21, 40)),
                                        Trim(Columns(line, 51, 60))};
      std::size_t size = 0;
      for (const std::string_view part : parts) size += part.empty() ? 0 : part.size() + (size > 0 ? 1 : 0);
      std::string& text = block.entry.calibration;
      text.clear();
      text.reserve(size);
      for (const std::string_view part : parts) {
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
      }
      return;
    }
    case Label::kDazi:
      if (!ParseValues(RecordData(line), kDaziFields, &values, &error)) return Fail(block, lineNumber, "DAZI: " + error);
      block.block.dazi = values[0];
      block.seen.Insert(Label::kDazi);
      return;
    case Label::kZenith:
      if (!ParseValues(RecordData(line), kZenithFields, &values, &error)) {
        return Fail(block, lineNumber, "ZEN1 / ZEN2 / DZEN: " + error);
      }
      block.block.zen1 = values[0];
      block.zen2 = values[1];
      block.block.dzen = values[2];
      block.seen.Insert(Label::kZenith);
      return;
    case Label::kFrequencyCount:
      if (!ParseInteger(Columns(line, 1, 6), &block.declaredFrequencies) || block.declaredFrequencies < 0) {
        return Fail(block, lineNumber, "# OF FREQUENCIES is not a count");
      }
      return;
    case Label::kValidFrom:
    case Label::kValidUntil:
    case Label::kSinexCode:
    case Label::kComment:
      return;
    case Label::kStartOfFrequency: {
      if (!block.seen.Has(Label::kDazi) || !block.seen.Has(Label::kZenith)) {
        return Fail(block, lineNumber, "START OF FREQUENCY before DAZI and ZEN1 / ZEN2 / DZEN");
      }
      OpenFrequency frequency;
      frequency.values.SetCode(FrequencyCode(line));
      frequency.startLine = lineNumber;
      if (frequency.values.code[0] == '\0') {
        return Fail(block, lineNumber, "START OF FREQUENCY without a frequency code");
      }
      // The sections begun so far are those ended: a section begun inside
      // another fails the block.
      if (FindSection(sections_.data(), sections_.data() + sections_.size(), frequency.values.CodeText()) != nullptr) {
        return Fail(block, lineNumber, "frequency " + frequency.values.Code() + " twice");
      }
      block.frequency = std::move(frequency);
      block.section = OpenBlock::Section::kFrequency;
      return;
    }
    case Label::kStartOfRms:
      block.section = OpenBlock::Section::kRms;
      return;
    default:
      return Fail(block, lineNumber, "record out of place in an antenna block");
  }
}

bool AntexIndexer::Run() {
  bool pending = false;
  if (!ReadHeader(&pending)) return false;
  std::optional<OpenBlock> block;  // empty between blocks
  bool reportedOutside = false;
  while (pending || scanner_.Next()) {
    pending = false;
    const std::string_view line = scanner_.Line();
    // Most lines are the data rows of a frequency section being read, which
    // are counted and nothing more (the path of FrequencyLine for a line
    // without a label that is not blank, after NORTH / EAST / UP), here in
    // a loop of their own up to the first line that is no data row.
    if (block && block->section == OpenBlock::Section::kFrequency && block->fate == OpenBlock::Fate::kRead &&
        block->frequency.seen.Has(Label::kNorthEastUp) && IsDataRow(line)) {
      pending = CountDataRows(block->frequency.values);
      continue;
    }
    const int lineNumber = scanner_.Number();
    const Label* label = LabelOf(line);
    if (label != nullptr && *label == Label::kStartOfAntenna) {
      if (block && block->fate != OpenBlock::Fate::kPassOver) {
        Fail(*block, block->startLine, "no END OF ANTENNA before the next START OF ANTENNA");
      }
      block.emplace();
      block->startLine = lineNumber;
      sections_.clear();
      reportedOutside = false;
      continue;
    }
    if (label != nullptr && *label == Label::kEndOfAntenna) {
      if (!block) {
        reporter_.Error(lineNumber, "END OF ANTENNA without START OF ANTENNA");
        continue;
      }
      Finish(*block, lineNumber);
      block.reset();
      continue;
    }
    if (!block) {
      if ((label != nullptr && *label == Label::kComment) || Trim(line).empty() || reportedOutside) continue;
      reporter_.Warning(lineNumber, "line outside an antenna block: " + UnrecognisedLine(line) + "; ignored");
      reportedOutside = true;
      continue;
    }
    if (block->fate != OpenBlock::Fate::kRead) continue;
    // Most lines are the data rows of a frequency section.
    if (block->section == OpenBlock::Section::kFrequency) {
      FrequencyLine(*block, lineNumber, line, label);
    } else {
      BlockLine(*block, lineNumber, line, label);
    }
  }
  if (block && block->fate != OpenBlock::Fate::kPassOver) {
    Fail(*block, block->startLine, "antenna block has no END OF ANTENNA (file truncated?)");
  }
  ReportPassedOver();
  // The index is kept as long as the database: no room to spare.
  table_.entries_.shrink_to_fit();
  table_.blocks_.shrink_to_fit();
  table_.sections_.shrink_to_fit();
  return true;
}

// One warning per kind for the whole file, past the per-file limit: what the
// table leaves out on purpose.
void AntexIndexer::ReportPassedOver() {
  const std::string& path = table_.file_->Path();
  if (individuals_ > 0) {
    sink_.Warning(path, 0, std::to_string(individuals_) +
                               (individuals_ == 1 ? " individual calibration" : " individual calibrations") +
                               " (blocks with a serial number) not used; only type means are read");
  }
  if (satellites_ > 0) {
    sink_.Warning(path, 0, std::to_string(satellites_) +
                               (satellites_ == 1 ? " satellite antenna block" : " satellite antenna blocks") +
                               " not used; only receiver antennas are read");
  }
}

bool AntexTable::Index(LineScanner& scanner, DiagnosticSink& sink) {
  AntexIndexer indexer(*this, scanner, sink);
  return indexer.Run();
}

// The most bytes between the rows of a model's two frequencies that are
// read with them rather than read apart: a page, whose copy costs less than
// a second call into the file. The records between two sections of a block
// are a few lines; a section of RMS values between them is more.
constexpr std::uint64_t kJointReadGap = 4096;

// The `length` bytes of `file` from `offset` into a new `*buffer`, with
// kAntexRowsReadPast zero bytes after them for ReadAntexRows; the rest is
// not filled first. False when the file no longer holds them.
bool ReadRowBytes(const TextFile& file, std::uint64_t offset, std::uint64_t length,
                  std::unique_ptr<char[]>* buffer) {
  const std::size_t size = static_cast<std::size_t>(length);
  buffer->reset(new char[size + kAntexRowsReadPast]);
  std::memset(buffer->get() + size, 0, kAntexRowsReadPast);
  return file.ReadSome(offset, buffer->get(), size) == static_cast<long long>(size);
}

// Fills a model's grid of `rows` x `columns` values (row r for the
// elevation elevStart + r * elevStep) from one frequency's data rows
// (`rowValues`, block.zenithValues values each, row after row): row r is
// zenith node (rows - 1 - r) * zenithFactor of each; column c is the NOAZI
// row (row 0) when the frequency has no other, else azimuth row
// 1 + c * azimuthFactor.
void FillGrid(const float* rowValues, const AntexBlock& block, bool noaziOnly, int rows, int columns, float* grid) {
  const std::size_t n = static_cast<std::size_t>(block.zenithValues);
  auto gridRow = [&](int r) { return grid + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns); };
  if (noaziOnly) {
    for (int r = 0; r < rows; ++r) {
      const float node = rowValues[static_cast<std::size_t>((rows - 1 - r) * block.zenithFactor)];
      std::fill(gridRow(r), gridRow(r) + columns, node);
    }
    return;
  }
  int blockedColumns = 0;  // the columns filled in blocks of four
#if defined(__SSE2__)
  // Where every azimuth row and zenith node is kept (rows == n), four
  // columns' four nodes at a time: four runs of four values of four data
  // rows, transposed in registers, stored as four runs of four grid rows,
  // a quarter of the stores of one value at a time.
  if (block.zenithFactor == 1 && block.azimuthFactor == 1) {
    for (; blockedColumns + 4 <= columns; blockedColumns += 4) {
      const float* from = rowValues + static_cast<std::size_t>(1 + blockedColumns) * n;
      int z = 0;
      for (; z + 4 <= rows; z += 4) {
        __m128 node0 = _mm_loadu_ps(from + z);
        __m128 node1 = _mm_loadu_ps(from + n + z);
        __m128 node2 = _mm_loadu_ps(from + 2 * n + z);
        __m128 node3 = _mm_loadu_ps(from + 3 * n + z);
        _MM_TRANSPOSE4_PS(node0, node1, node2, node3);
        _mm_storeu_ps(gridRow(rows - 1 - z) + blockedColumns, node0);
        _mm_storeu_ps(gridRow(rows - 2 - z) + blockedColumns, node1);
        _mm_storeu_ps(gridRow(rows - 3 - z) + blockedColumns, node2);
        _mm_storeu_ps(gridRow(rows - 4 - z) + blockedColumns, node3);
      }
      for (; z < rows; ++z) {
        for (int j = 0; j < 4; ++j) {
          gridRow(rows - 1 - z)[blockedColumns + j] = from[static_cast<std::size_t>(j) * n + z];
        }
      }
    }
  }
#endif
  // The other columns, row by row, each row's stores in order.
  const std::size_t step = static_cast<std::size_t>(block.azimuthFactor) * n;
  for (int r = 0; r < rows; ++r) {
    const float* node = rowValues + static_cast<std::size_t>((rows - 1 - r) * block.zenithFactor) + n +
                        static_cast<std::size_t>(blockedColumns) * step;
    float* target = gridRow(r);
    for (int c = blockedColumns; c < columns; ++c, node += step) target[c] = *node;
  }
}

bool AntexTable::BuildModel(size_t index, const FrequencyPair& pair, PhaseModel* model,
                            DiagnosticSink& sink) const {
  FileReporter reporter(file_->Path(), sink);
  const AntexBlock& b = blocks_[index];
  const std::array<const FrequencySection*, 2> used = {
      SectionOf(b, pair.first), pair.second.empty() ? nullptr : SectionOf(b, pair.second)};
  if (used[0] == nullptr) return false;  // not a model of this pair: nothing to report
  // The grid has azimuth columns when a frequency of the pair gives azimuth
  // rows; a NOAZI-only frequency beside it has the same values in every
  // column, since it does not depend on the azimuth.
  bool byAzimuth = false;
  for (const FrequencySection* f : used) byAzimuth = byAzimuth || (f != nullptr && f->rowCount > 1);
  const int intervals = b.zenithValues - 1;
  const int rows = intervals / b.zenithFactor + 1;
  int elevStep = 0;
  int zen1 = 0;
  IsWholeDegrees(b.zenithFactor * b.dzen, &elevStep);
  IsWholeDegrees(b.zen1, &zen1);
  int azimuthStep = 0;
  int columns = 1;
  if (byAzimuth) {
    IsWholeDegrees(b.azimuthFactor * b.dazi, &azimuthStep);
    columns = 360 / azimuthStep + 1;
  }
  PhaseModel built;
  built.elevEnd = 90 - zen1;
  built.elevStep = elevStep;
  built.elevStart = built.elevEnd - (rows - 1) * elevStep;
  built.azimuthStep = azimuthStep;
  built.rows = rows;
  built.columns = columns;

  // Both frequencies' rows in one read where little lies between them (the
  // records that end one section and begin the next): one call into the
  // file instead of two. Where the text between them was not kept (a
  // decompressed file keeps the rows alone) that read fails, and each
  // frequency's rows are read alone.
  std::unique_ptr<char[]> bytes;
  std::uint64_t bytesBegin = 0;
  bool joint = false;
  if (used[1] != nullptr) {
    const std::uint64_t begin = std::min(used[0]->rowsBegin, used[1]->rowsBegin);
    const std::uint64_t end =
        std::max(used[0]->rowsBegin + used[0]->rowsLength, used[1]->rowsBegin + used[1]->rowsLength);
    const std::uint64_t rowBytes = std::uint64_t{used[0]->rowsLength} + used[1]->rowsLength;
    joint = end - begin <= rowBytes + kJointReadGap && ReadRowBytes(*file_, begin, end - begin, &bytes);
    bytesBegin = begin;
  }
  std::vector<float> rowValues;
  std::vector<double> values;
  std::string error;
  std::vector<std::string_view> lines;
  for (size_t slot = 0; slot < used.size(); ++slot) {
    const FrequencySection* f = used[slot];
    if (f == nullptr) continue;
    const std::string code = f->Code();
    if (!joint) {
      bytesBegin = f->rowsBegin;
      if (!ReadRowBytes(*file_, f->rowsBegin, f->rowsLength, &bytes)) {
        reporter.Error(f->firstRowLine, code + ": " + kChangedFileMessage);
        return false;
      }
    }
    const std::string_view text(bytes.get() + (f->rowsBegin - bytesBegin), f->rowsLength);
    FrequencyModel& out = slot == 0 ? built.first : built.second;
    out.offsetNeuMm = f->offsetNeuMm;
    out.valuesMm.assign(static_cast<size_t>(rows * columns), 0.0f);
    const bool noaziOnly = f->rowCount == 1;
    // The file's rows, row after row: as the format writes them in one
    // pass, whose values need no range check (an F8.2 field holds less
    // than 10^5 in magnitude); any other text line by line, each number
    // read the general way and what is wrong reported.
    const std::size_t n = static_cast<std::size_t>(b.zenithValues);
    rowValues.resize(static_cast<size_t>(f->rowCount) * n + kAntexRowsWritePast);
    if (!ReadAntexRows(text, AntexRowLayout{f->rowCount, b.zenithValues, b.dazi}, rowValues.data())) {
      if (!SplitLinesAgain(text, f->rowCount, &lines)) {
        reporter.Error(f->firstRowLine, code + ": " + kChangedFileMessage);
        return false;
      }
      for (int k = 0; k < f->rowCount; ++k) {
        const int lineNumber = f->firstRowLine + k;
        const std::string_view line = lines[static_cast<size_t>(k)];
        if (k == 0) {
          if (Columns(line, 4, kRowHeadWidth) != "NOAZI") {
            reporter.Error(lineNumber, code + ": the first data row must be NOAZI");
            return false;
          }
        } else {
          double azimuth = 0.0;
          const double expected = (k - 1) * b.dazi;
          if (!ParseNumber(Columns(line, 1, kRowHeadWidth), &azimuth) || std::fabs(azimuth - expected) > 0.05) {
            reporter.Error(lineNumber, code + ": azimuth row should be for " + std::to_string(expected) +
                                           " degrees (columns 1-8)");
            return false;
          }
        }
        if (!ParseValues(RowValues(line), RowValueFields(b.zenithValues), &values, &error) ||
            !CheckMillimetres(values, &error)) {
          reporter.Error(lineNumber, code + ": " + error);
          return false;
        }
        std::transform(values.begin(), values.end(), rowValues.begin() + static_cast<std::ptrdiff_t>(k * n),
                       [](double v) { return static_cast<float>(v); });
      }
    }
    FillGrid(rowValues.data(), b, noaziOnly, rows, columns, out.valuesMm.data());
  }
  built.hasSecond = used[1] != nullptr;
  *model = std::move(built);
  return true;
}

}  // namespace

bool StartsAsAntex(const TextFile& file) {
  LineScanner scanner(file, LineScanner::kFirstLineBytes);
  if (!scanner.Next()) return false;
  const Label* first = LabelOf(scanner.Line());
  return first != nullptr && *first == Label::kVersion;
}

std::unique_ptr<PhaseTable> ReadAntexTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  auto table = std::make_unique<AntexTable>(std::move(file));
  // The file's diagnostics are kept apart until it has been read to its end:
  // a file that turns out to be binary data is reported as that alone.
  DiagnosticSink own;
  LineScanner scanner(table->File());
  const bool indexed = table->Index(scanner, own);
  // Read to the end even when the file turned out not to be ANTEX, for a
  // NUL byte further on.
  while (scanner.Next()) {
  }
  if (scanner.Failed()) {
    sink.Error(table->Path(), scanner.ProblemLine(), scanner.Problem());
    return nullptr;
  }
  sink.Append(own);
  if (!indexed) return nullptr;
  table->KeepOnlyDataRows();
  return table;
}

}  // namespace antdb
