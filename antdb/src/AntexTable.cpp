// IGS ANTEX 1.3 / 1.4. Records carry their label in columns 61-80; the data
// rows of a frequency section carry none. Only receiver type means are
// indexed: satellite blocks (a satellite code such as G01 in columns 21-23 of
// TYPE / SERIAL NO) and individual calibrations (a serial number) are passed
// over, so an individual calibration never replaces a type mean. G01 is the
// first frequency and G02 the second; other systems' frequencies (R01, E01,
// ...) are read past and never take their place.
//
// Loading reads every record but the data rows, which it only counts; the
// rows of G01 and G02 are parsed by BuildModel on first use.
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <unordered_map>

#include "FileReporter.h"
#include "FixedColumns.h"
#include "IgsName.h"
#include "PhaseTable.h"
#include "WholeDegrees.h"

namespace antdb {
namespace {

enum class Label {
  kVersion, kPcvType, kEndOfHeader, kComment, kStartOfAntenna, kTypeSerial, kMethod, kDazi, kZenith,
  kFrequencyCount, kValidFrom, kValidUntil, kSinexCode, kStartOfFrequency, kNorthEastUp, kEndOfFrequency,
  kStartOfRms, kEndOfRms, kEndOfAntenna,
};

const std::unordered_map<std::string_view, Label>& Labels() {
  static const std::unordered_map<std::string_view, Label> labels = {
      {"ANTEX VERSION / SYST", Label::kVersion},   {"PCV TYPE / REFANT", Label::kPcvType},
      {"END OF HEADER", Label::kEndOfHeader},      {"COMMENT", Label::kComment},
      {"START OF ANTENNA", Label::kStartOfAntenna}, {"TYPE / SERIAL NO", Label::kTypeSerial},
      {"METH / BY / # / DATE", Label::kMethod},    {"DAZI", Label::kDazi},
      {"ZEN1 / ZEN2 / DZEN", Label::kZenith},      {"# OF FREQUENCIES", Label::kFrequencyCount},
      {"VALID FROM", Label::kValidFrom},           {"VALID UNTIL", Label::kValidUntil},
      {"SINEX CODE", Label::kSinexCode},           {"START OF FREQUENCY", Label::kStartOfFrequency},
      {"NORTH / EAST / UP", Label::kNorthEastUp},  {"END OF FREQUENCY", Label::kEndOfFrequency},
      {"START OF FREQ RMS", Label::kStartOfRms},   {"END OF FREQ RMS", Label::kEndOfRms},
      {"END OF ANTENNA", Label::kEndOfAntenna},
  };
  return labels;
}

// The label of a record line, if columns 61-80 hold one.
const Label* LabelOf(std::string_view line) {
  const auto& labels = Labels();
  const auto found = labels.find(TrimRight(Columns(line, 61, 80)));
  return found == labels.end() ? nullptr : &found->second;
}

// Why a line without a label is wrong: a known label elsewhere in the line,
// or no record at all.
std::string UnrecognisedLine(std::string_view line) {
  for (const auto& [text, label] : Labels()) {
    const size_t at = line.find(text);
    if (at != std::string_view::npos) {
      return "record label \"" + std::string(text) + "\" in columns " + std::to_string(at + 1) + "-" +
             std::to_string(at + text.size()) + ", not 61-80";
    }
  }
  return "unrecognised line (no record label in columns 61-80)";
}

// A satellite code, a system letter and two digits in columns 21-23 with
// nothing else up to column 40.
bool IsSatelliteCode(std::string_view line) {
  const std::string_view code = Columns(line, 21, 23);
  if (code.size() != 3 || std::string_view("GRECJSI").find(code[0]) == std::string_view::npos) return false;
  if (code[1] < '0' || code[1] > '9' || code[2] < '0' || code[2] > '9') return false;
  return Trim(Columns(line, 24, 40)).empty();
}

struct FrequencySection {
  bool present = false;
  int firstRowLine = 0;  // 1-based line of the NOAZI row
  int rowCount = 0;
  std::array<float, 3> offsetNeuMm{};
};

// What BuildModel needs of a block, fixed when it was indexed.
struct AntexBlock {
  double dazi = 0.0;
  double zen1 = 0.0;
  double dzen = 0.0;
  int zenithValues = 0;   // values per data row
  int azimuthRows = 0;    // 0 for NOAZI only, else 360 / DAZI + 1
  int zenithFactor = 1;   // keep every k-th zenith node (whole degrees)
  int azimuthFactor = 1;  // keep every k-th azimuth row
  std::array<FrequencySection, 2> frequencies;  // G01, G02
};

class AntexTable : public PhaseTable {
 public:
  explicit AntexTable(std::unique_ptr<TextFile> file) : PhaseTable(std::move(file)) {}

  // False when the file is not ANTEX at all.
  bool Index(DiagnosticSink& sink);
  bool BuildModel(size_t index, PhaseModel* model, DiagnosticSink& sink) const override;

 private:
  friend class AntexIndexer;
  std::vector<AntexBlock> blocks_;  // parallel to entries_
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
constexpr int kRowHeadWidth = 8;
constexpr int kRowValueWidth = 8;
FieldRun RowValueFields(int count) { return FieldRun{1, kRowValueWidth, count}; }
std::string_view RowValues(std::string_view line) {
  return line.size() > kRowHeadWidth ? line.substr(kRowHeadWidth) : std::string_view();
}

// The frequency code of START OF FREQUENCY and END OF FREQUENCY (3X,A1,I2).
std::string FrequencyCode(std::string_view line) { return std::string(Trim(Columns(line, 4, 6))); }

// The records a receiver block needs, in the order their absence is reported.
constexpr Label kRequiredRecords[] = {Label::kTypeSerial, Label::kDazi, Label::kZenith};

// The text of `label`, as it stands in columns 61-80.
std::string_view LabelText(Label label) {
  for (const auto& [text, known] : Labels()) {
    if (known == label) return text;
  }
  return {};
}

// The frequency section being read, or the last one read.
struct OpenFrequency {
  std::string code;
  int startLine = 0;      // line of its START OF FREQUENCY
  int slot = -1;          // 0 G01, 1 G02, -1 another frequency
  std::set<Label> seen;   // records of the section read so far
  FrequencySection values;
};

// The block being read while indexing. Its records are tracked by the labels
// seen; a block is read to its end, passed over or skipped.
struct OpenBlock {
  enum class Fate {
    kRead,      // indexed at END OF ANTENNA when it is complete
    kPassOver,  // satellite antenna or individual calibration
    kSkipped,   // malformed: reported once, then read past
  };
  enum class Section { kNone, kFrequency, kRms };

  int startLine = 0;
  Fate fate = Fate::kRead;
  Section section = Section::kNone;
  std::set<Label> seen;                // records of the block read so far
  std::set<std::string> codes;         // frequency codes begun
  long long declaredFrequencies = -1;  // # OF FREQUENCIES; -1 when absent
  int sections = 0;                    // frequency sections ended
  double zen2 = 0.0;
  TableEntry entry;
  AntexBlock block;
  OpenFrequency frequency;
};

class AntexIndexer {
 public:
  AntexIndexer(AntexTable& table, DiagnosticSink& sink)
      : table_(table), lines_(table.file_->lines), reporter_(table.file_->path, sink) {}

  bool Run();

 private:
  void Fail(OpenBlock& block, int line, const std::string& why) {
    if (block.fate != OpenBlock::Fate::kSkipped) reporter_.Report(line, why + "; antenna block skipped");
    block.fate = OpenBlock::Fate::kSkipped;
  }
  bool ReadHeader(int* next);
  void BlockLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label);
  void FrequencyLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label);
  void Finish(OpenBlock& block, int lineNumber);
  bool CheckAngles(OpenBlock& block);

  AntexTable& table_;
  const std::vector<std::string_view>& lines_;
  FileReporter reporter_;
  std::unordered_map<std::string, int> names_;
};

bool AntexIndexer::ReadHeader(int* next) {
  const int count = static_cast<int>(lines_.size());
  const Label* first = count > 0 ? LabelOf(lines_[0]) : nullptr;
  if (first == nullptr || *first != Label::kVersion) {
    reporter_.Report(1, "not an ANTEX file: the first record must be ANTEX VERSION / SYST");
    return false;
  }
  double version = 0.0;
  if (!ParseNumber(Columns(lines_[0], 1, 8), &version)) {
    reporter_.Report(1, "ANTEX version is not a number");
    return false;
  }
  char format[32];
  std::snprintf(format, sizeof format, "ANTEX %.1f", version);
  table_.format_ = format;
  if (std::fabs(version - 1.3) > 1e-6 && std::fabs(version - 1.4) > 1e-6) {
    reporter_.Report(1, std::string(format) + " is not 1.3 or 1.4; read as 1.4");
  }
  for (int n = 1; n < count; ++n) {
    const Label* label = LabelOf(lines_[n]);
    if (label == nullptr) {
      if (!Trim(lines_[n]).empty()) reporter_.Report(n + 1, UnrecognisedLine(lines_[n]));
      continue;
    }
    switch (*label) {
      case Label::kEndOfHeader:
        *next = n + 1;
        return true;
      case Label::kPcvType: {
        const std::string_view type = Columns(lines_[n], 1, 1);
        if (type == "A") {
          table_.absolute_ = true;
        } else if (type != "R") {
          reporter_.Report(n + 1, "PCV TYPE must be A (absolute) or R (relative)");
        }
        break;
      }
      case Label::kComment:
        break;
      case Label::kStartOfAntenna:
        reporter_.Report(n + 1, "END OF HEADER is missing");
        *next = n;
        return true;
      default:
        reporter_.Report(n + 1, "record out of place in the header; ignored");
        break;
    }
  }
  reporter_.Report(count, "file ends in its header (no END OF HEADER): truncated");
  *next = count;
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
    if (block.seen.count(required) == 0) {
      return Fail(block, block.startLine, "no " + std::string(LabelText(required)) + " record");
    }
  }
  if (!CheckAngles(block)) return;
  if (block.declaredFrequencies >= 0 && block.declaredFrequencies != block.sections) {
    return Fail(block, block.startLine,
                "# OF FREQUENCIES says " + std::to_string(block.declaredFrequencies) + ", the block has " +
                    std::to_string(block.sections) + " frequency sections");
  }
  const AntexBlock& b = block.block;
  if (!b.frequencies[0].present) return Fail(block, block.startLine, "no G01 frequency");
  const int expectedRows = 1 + b.azimuthRows;
  for (int slot = 0; slot < 2; ++slot) {
    const FrequencySection& f = b.frequencies[static_cast<size_t>(slot)];
    if (f.present && f.rowCount != expectedRows) {
      return Fail(block, f.firstRowLine > 0 ? f.firstRowLine : block.startLine,
                  std::string(slot == 0 ? "G01" : "G02") + " has " + std::to_string(f.rowCount) +
                      " data rows, DAZI calls for " + std::to_string(expectedRows));
    }
  }
  auto [found, inserted] = names_.emplace(block.entry.igsName, block.startLine);
  if (!inserted) {
    return Fail(block, block.startLine, "duplicate type mean of \"" + block.entry.igsName + "\" (first at line " +
                                            std::to_string(found->second) + ")");
  }
  block.entry.line = block.startLine;
  table_.entries_.push_back(block.entry);
  table_.blocks_.push_back(block.block);
}

void AntexIndexer::FrequencyLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label) {
  OpenFrequency& frequency = block.frequency;
  const bool haveOffset = frequency.seen.count(Label::kNorthEastUp) != 0;
  if (label == nullptr) {
    if (Trim(line).empty()) return Fail(block, lineNumber, "blank line in a frequency section");
    if (!haveOffset) return Fail(block, lineNumber, "data row before NORTH / EAST / UP");
    if (frequency.values.rowCount == 0) frequency.values.firstRowLine = lineNumber;
    ++frequency.values.rowCount;
    return;
  }
  if (*label == Label::kNorthEastUp) {
    if (haveOffset) return Fail(block, lineNumber, "second NORTH / EAST / UP in one frequency");
    if (frequency.values.rowCount > 0) return Fail(block, lineNumber, "NORTH / EAST / UP after the data rows");
    std::vector<double> values;
    std::string error;
    if (!ParseValues(RecordData(line), kNorthEastUpFields, &values, &error) || !CheckMillimetres(values, &error)) {
      return Fail(block, lineNumber, "NORTH / EAST / UP: " + error);
    }
    for (size_t k = 0; k < 3; ++k) frequency.values.offsetNeuMm[k] = static_cast<float>(values[k]);
    frequency.seen.insert(Label::kNorthEastUp);
    return;
  }
  if (*label == Label::kEndOfFrequency) {
    const std::string code = FrequencyCode(line);
    if (code != frequency.code) {
      return Fail(block, lineNumber, "END OF FREQUENCY " + code + " closes frequency " + frequency.code);
    }
    if (!haveOffset) return Fail(block, lineNumber, "frequency " + code + " has no NORTH / EAST / UP");
    block.section = OpenBlock::Section::kNone;
    ++block.sections;
    if (frequency.slot >= 0) {
      frequency.values.present = true;
      block.block.frequencies[static_cast<size_t>(frequency.slot)] = frequency.values;
    }
    return;
  }
  Fail(block, lineNumber, "record out of place inside frequency " + frequency.code + " (line " +
                              std::to_string(frequency.startLine) + ")");
}

void AntexIndexer::BlockLine(OpenBlock& block, int lineNumber, std::string_view line, const Label* label) {
  if (block.section == OpenBlock::Section::kFrequency) return FrequencyLine(block, lineNumber, line, label);
  if (block.section == OpenBlock::Section::kRms) {
    if (label != nullptr && *label == Label::kEndOfRms) block.section = OpenBlock::Section::kNone;
    return;
  }
  if (label == nullptr) {
    if (Trim(line).empty()) return;
    return Fail(block, lineNumber, UnrecognisedLine(line));
  }
  std::vector<double> values;
  std::string error;
  switch (*label) {
    case Label::kTypeSerial: {
      if (!block.seen.insert(Label::kTypeSerial).second) return Fail(block, lineNumber, "second TYPE / SERIAL NO");
      if (IsSatelliteCode(line) || !Trim(Columns(line, 21, 40)).empty()) {
        block.fate = OpenBlock::Fate::kPassOver;  // satellite antenna or individual calibration
        return;
      }
      if (Trim(Columns(line, 1, 15)).empty()) return Fail(block, lineNumber, "antenna type is blank");
      if (!Trim(Columns(line, 16, 16)).empty()) {
        return Fail(block, lineNumber, "antenna type must have its model in columns 1-15 and radome in 17-20");
      }
      block.entry.igsName = MakeIgsName(Columns(line, 1, 15), Columns(line, 17, 20));
      return;
    }
    case Label::kMethod: {
      std::string text;
      for (std::string_view part : {Columns(line, 1, 20), Columns(line, 21, 40), Columns(line, 51, 60)}) {
        part = Trim(part);
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
      }
      block.entry.calibration = text;
      return;
    }
    case Label::kDazi:
      if (!ParseValues(RecordData(line), kDaziFields, &values, &error)) return Fail(block, lineNumber, "DAZI: " + error);
      block.block.dazi = values[0];
      block.seen.insert(Label::kDazi);
      return;
    case Label::kZenith:
      if (!ParseValues(RecordData(line), kZenithFields, &values, &error)) {
        return Fail(block, lineNumber, "ZEN1 / ZEN2 / DZEN: " + error);
      }
      block.block.zen1 = values[0];
      block.zen2 = values[1];
      block.block.dzen = values[2];
      block.seen.insert(Label::kZenith);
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
      if (block.seen.count(Label::kDazi) == 0 || block.seen.count(Label::kZenith) == 0) {
        return Fail(block, lineNumber, "START OF FREQUENCY before DAZI and ZEN1 / ZEN2 / DZEN");
      }
      OpenFrequency frequency;
      frequency.code = FrequencyCode(line);
      frequency.startLine = lineNumber;
      frequency.slot = frequency.code == "G01" ? 0 : frequency.code == "G02" ? 1 : -1;
      if (frequency.code.empty()) return Fail(block, lineNumber, "START OF FREQUENCY without a frequency code");
      if (!block.codes.insert(frequency.code).second) {
        return Fail(block, lineNumber, "frequency " + frequency.code + " twice");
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
  int n = 0;
  if (!ReadHeader(&n)) return false;
  const int count = static_cast<int>(lines_.size());
  std::optional<OpenBlock> block;  // empty between blocks
  bool reportedOutside = false;
  for (; n < count; ++n) {
    const std::string_view line = lines_[n];
    const int lineNumber = n + 1;
    const Label* label = LabelOf(line);
    if (label != nullptr && *label == Label::kStartOfAntenna) {
      if (block && block->fate != OpenBlock::Fate::kPassOver) {
        Fail(*block, block->startLine, "no END OF ANTENNA before the next START OF ANTENNA");
      }
      block.emplace();
      block->startLine = lineNumber;
      reportedOutside = false;
      continue;
    }
    if (label != nullptr && *label == Label::kEndOfAntenna) {
      if (!block) {
        reporter_.Report(lineNumber, "END OF ANTENNA without START OF ANTENNA");
        continue;
      }
      Finish(*block, lineNumber);
      block.reset();
      continue;
    }
    if (!block) {
      if ((label != nullptr && *label == Label::kComment) || Trim(line).empty() || reportedOutside) continue;
      reporter_.Report(lineNumber, "line outside an antenna block: " + UnrecognisedLine(line));
      reportedOutside = true;
      continue;
    }
    if (block->fate != OpenBlock::Fate::kRead) continue;
    BlockLine(*block, lineNumber, line, label);
  }
  if (block && block->fate != OpenBlock::Fate::kPassOver) {
    Fail(*block, block->startLine, "antenna block has no END OF ANTENNA (file truncated?)");
  }
  return true;
}

bool AntexTable::Index(DiagnosticSink& sink) {
  AntexIndexer indexer(*this, sink);
  return indexer.Run();
}

bool AntexTable::BuildModel(size_t index, PhaseModel* model, DiagnosticSink& sink) const {
  FileReporter reporter(file_->path, sink);
  const AntexBlock& b = blocks_[index];
  const int intervals = b.zenithValues - 1;
  const int rows = intervals / b.zenithFactor + 1;
  int elevStep = 0;
  int zen1 = 0;
  IsWholeDegrees(b.zenithFactor * b.dzen, &elevStep);
  IsWholeDegrees(b.zen1, &zen1);
  int azimuthStep = 0;
  int columns = 1;
  if (b.azimuthRows > 0) {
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

  std::vector<double> values;
  std::string error;
  // Row r of the model (elevation elevStart + r * elevStep) is zenith node
  // (rows - 1 - r) * zenithFactor of the file's rows.
  auto store = [&](FrequencyModel& out, int column) {
    for (int r = 0; r < rows; ++r) {
      out.valuesMm[static_cast<size_t>(r * columns + column)] =
          static_cast<float>(values[static_cast<size_t>((rows - 1 - r) * b.zenithFactor)]);
    }
  };
  for (int slot = 0; slot < 2; ++slot) {
    const FrequencySection& f = b.frequencies[static_cast<size_t>(slot)];
    if (!f.present) continue;
    const char* code = slot == 0 ? "G01" : "G02";
    FrequencyModel& out = slot == 0 ? built.first : built.second;
    out.offsetNeuMm = f.offsetNeuMm;
    out.valuesMm.assign(static_cast<size_t>(rows * columns), 0.0f);
    for (int k = 0; k < f.rowCount; ++k) {
      const int lineNumber = f.firstRowLine + k;
      const std::string_view line = file_->lines[static_cast<size_t>(lineNumber - 1)];
      if (k == 0) {
        if (Columns(line, 4, kRowHeadWidth) != "NOAZI") {
          reporter.Report(lineNumber, std::string(code) + ": the first data row must be NOAZI");
          return false;
        }
      } else {
        double azimuth = 0.0;
        const double expected = (k - 1) * b.dazi;
        if (!ParseNumber(Columns(line, 1, kRowHeadWidth), &azimuth) || std::fabs(azimuth - expected) > 0.05) {
          reporter.Report(lineNumber, std::string(code) + ": azimuth row should be for " + std::to_string(expected) +
                                          " degrees (columns 1-8)");
          return false;
        }
      }
      if (!ParseValues(RowValues(line), RowValueFields(b.zenithValues), &values, &error) ||
          !CheckMillimetres(values, &error)) {
        reporter.Report(lineNumber, std::string(code) + ": " + error);
        return false;
      }
      if (b.azimuthRows == 0) {
        store(out, 0);
      } else if (k > 0 && (k - 1) % b.azimuthFactor == 0) {
        store(out, (k - 1) / b.azimuthFactor);
      }
    }
  }
  built.hasSecond = b.frequencies[1].present;
  *model = std::move(built);
  return true;
}

}  // namespace

std::unique_ptr<PhaseTable> LoadAntexTable(const std::string& path, DiagnosticSink& sink) {
  std::unique_ptr<TextFile> file = ReadTextFile(path, sink);
  if (!file) return nullptr;
  return LoadAntexTable(std::move(file), sink);
}

std::unique_ptr<PhaseTable> LoadAntexTable(std::unique_ptr<TextFile> file, DiagnosticSink& sink) {
  auto table = std::make_unique<AntexTable>(std::move(file));
  if (!table->Index(sink)) return nullptr;
  return table;
}

}  // namespace antdb
