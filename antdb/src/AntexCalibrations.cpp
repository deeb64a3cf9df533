// A plain reader of whole blocks: it keeps every value of every block, so it
// reads the file line by line and parses each row as it passes; a block that
// breaks the format is reported once and skipped to its END OF ANTENNA.
#include "AntexCalibrations.h"

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "FileReporter.h"
#include "FixedColumns.h"
#include "FrequencyPair.h"
#include "IgsName.h"
#include "LineScanner.h"

namespace antdb {
namespace {

// Turns an antenna calibration file into a list of Calibration records by walking its labelled
// lines with one shared scanner. Run looks for the start of each block and hands it to ReadBlock,
// which fills in the header fields and passes every frequency section to ReadFrequency, which in
// turn stores its data rows through ReadRow. These methods share the scanner's position, the
// angular grid last read and the scratch buffers, so each must leave the scanner on the last line
// it consumed. The grid records have to come before a block's first frequency, because they size
// its tables.
constexpr std::string_view kLabels[] = {
    "ANTEX VERSION / SYST", "PCV TYPE / REFANT", "END OF HEADER",     "COMMENT",
    "START OF ANTENNA",     "TYPE / SERIAL NO",  "METH / BY / # / DATE", "DAZI",
    "ZEN1 / ZEN2 / DZEN",   "# OF FREQUENCIES",  "VALID FROM",        "VALID UNTIL",
    "SINEX CODE",           "START OF FREQUENCY", "NORTH / EAST / UP", "END OF FREQUENCY",
    "START OF FREQ RMS",    "END OF FREQ RMS",   "END OF ANTENNA"};

// The record label of a line (columns 61-80), empty for a data row: a row
// of values runs past column 60 and carries no label there.
std::string_view LabelOf(std::string_view line) {
  const std::string_view text = TrimRight(Columns(line, 61, 80));
  for (const std::string_view label : kLabels) {
    // Returns the table's own entry, not the slice of the line, so the label stays valid after the
    // scanner moves on.
    if (text == label) return label;
  }
  return {};
}

// Largest number of values a row may hold: a zenith or nadir step of 0.1
// degrees from 0 to 180.
constexpr int kMaxZenithValues = 1801;

// Whether `x` is a whole multiple of `step`, within the files' rounding.
bool IsMultiple(double x, double step, int* count) {
  const double q = x / step;
  const double rounded = std::round(q);
  // Written as a negated "less than" so that a NaN quotient is refused too. The upper bound keeps
  // the cast to int in range. For example, 360 / 5 gives 72, while 360 / 7 is about 51.43 and
  // fails; `count` is then left untouched.
  if (!(std::fabs(q - rounded) < 1e-6) || rounded > 1e6) return false;
  *count = static_cast<int>(rounded);
  return true;
}

// Holds the state of one pass over one file. A false return from its reading methods means the
// problem has already been reported, so callers pass it on without reporting again.
class BlockReader {
 public:
  BlockReader(const TextFile& file, DiagnosticSink& sink) : scanner_(file), reporter_(file.Path(), sink) {}

  std::vector<Calibration> Run();

 private:
  // The block beginning after START OF ANTENNA at `startLine`; false when it
  // is malformed (then reported, and the scanner is past its end).
  bool ReadBlock(int startLine, Calibration* out);
  bool ReadFrequency(const std::string& code, FrequencyCalibration* out);
  bool ReadRow(std::string_view line, int count, std::vector<float>* values, std::size_t at);
  // Returns false in every case, so a caller can report and give up in one expression. The line
  // reported is the scanner's current one, so call it before moving on.
  bool Fail(const std::string& why) {
    reporter_.Error(scanner_.Number(), why + "; antenna block skipped");
    return false;
  }
  // Moves past the failed block: to its END OF ANTENNA (which may be the
  // line that failed), or to the next START OF ANTENNA, which is then
  // pending for Run.
  void SkipToEndOfAntenna() {
    // The first pass tests the current line without calling Next, since the line that failed may
    // itself end this block or begin the next one. Later passes advance first. With neither label
    // left, the loop runs to the end of the file.
    for (bool current = true; current || scanner_.Next(); current = false) {
      const std::string_view label = LabelOf(scanner_.Line());
      if (label == "END OF ANTENNA") return;
      if (label == "START OF ANTENNA") {
        pending_ = true;
        return;
      }
    }
  }

  LineScanner scanner_;
  FileReporter reporter_;
  // Scratch for the parsing calls, overwritten by the next one; copy out what must last.
  std::vector<double> values_;
  std::string error_;
  // The grid of the block being read. These four members keep their values from one block to the
  // next, so ReadBlock tracks with its own flags whether the current block has given them.
  double dazi_ = 0.0;
  double zen1_ = 0.0;
  double dzen_ = 0.0;
  int zenithCount_ = 0;
  bool pending_ = false;  // the scanner's current line is a START OF ANTENNA not yet read
};

bool ReadEpoch(std::string_view line, std::array<double, 6>* epoch, DayNumber* day, std::vector<double>* values,
               std::string* error) {
  if (!ParseValues(Columns(line, 1, 60), FieldRun{1, 6, 6}, values, error)) return false;
  // The epoch is filled before the range test below, so after a "not a date" failure it holds the
  // rejected numbers. ReadBlock drops the whole block in that case.
  for (std::size_t k = 0; k < 6; ++k) (*epoch)[k] = (*values)[k];
  const double month = (*values)[1];
  const double dayOfMonth = (*values)[2];
  if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31 || (*values)[0] < 1900 || (*values)[0] > 2200) {
    *error = "not a date";
    return false;
  }
  *day = DayNumberOf(static_cast<int>((*values)[0]), static_cast<int>(month), static_cast<int>(dayOfMonth),
                     static_cast<int>((*values)[3]), static_cast<int>((*values)[4]), (*values)[5]);
  return true;
}

bool BlockReader::ReadRow(std::string_view line, int count, std::vector<float>* values, std::size_t at) {
  // The first 8 columns are the row's head (NOAZI or the azimuth), which ReadFrequency checks. The
  // length test matters because substr throws when the line is shorter than 8.
  const std::string_view rowValues = line.size() > 8 ? line.substr(8) : std::string_view();
  if (!ParseValues(rowValues, FieldRun{1, 8, count}, &values_, &error_) || !CheckMillimetres(values_, &error_)) {
    return Fail("row values: " + error_);
  }
  // `values` must already hold at least `at + count` elements: ReadFrequency sizes the tables, and
  // this only overwrites a stretch of them.
  for (int k = 0; k < count; ++k) (*values)[at + static_cast<std::size_t>(k)] = static_cast<float>(values_[static_cast<std::size_t>(k)]);
  return true;
}

// The lines of one frequency section after its START OF FREQUENCY, to its
// END OF FREQUENCY.
bool BlockReader::ReadFrequency(const std::string& code, FrequencyCalibration* out) {
  out->code = code;
  out->zen1 = zen1_;
  out->dzen = dzen_;
  out->zenithCount = zenithCount_;
  out->noaziMm.assign(static_cast<std::size_t>(zenithCount_), 0.0f);
  bool haveOffset = false;
  int rows = 0;  // data rows read: the NOAZI row, then azimuth rows
  // Both 0 and 360 degrees have a row, hence the extra one: a DAZI of 5 gives 72 + 1 = 73 azimuth
  // rows. With DAZI 0 the count is 0, so any row after NOAZI is refused below.
  const int expectedAzimuths = dazi_ > 0 ? static_cast<int>(std::lround(360.0 / dazi_)) + 1 : 0;
  while (scanner_.Next()) {
    const std::string_view line = scanner_.Line();
    const std::string_view label = LabelOf(line);
    if (label == "NORTH / EAST / UP") {
      // The offset must come exactly once and ahead of the data rows.
      if (haveOffset || rows > 0) return Fail("NORTH / EAST / UP out of place");
      if (!ParseValues(Columns(line, 1, 60), FieldRun{1, 10, 3}, &values_, &error_) ||
          !CheckMillimetres(values_, &error_)) {
        return Fail("NORTH / EAST / UP: " + error_);
      }
      for (std::size_t k = 0; k < 3; ++k) out->offsetMm[k] = static_cast<float>(values_[k]);
      haveOffset = true;
      continue;
    }
    if (label == "END OF FREQUENCY") {
      if (Trim(Columns(line, 4, 6)) != code) return Fail("END OF FREQUENCY does not close " + code);
      if (!haveOffset || rows == 0) return Fail("frequency " + code + " without offset or NOAZI row");
      // The NOAZI row alone, although DAZI is above 0, is a calibration
      // without azimuth dependence.
      if (rows == 1) {
        out->dazi = 0.0;
        out->azimuthCount = 0;
        out->azimuthMm.clear();
      } else if (rows != expectedAzimuths + 1) {
        return Fail("frequency " + code + " has " + std::to_string(rows - 1) + " azimuth rows, not " +
                    std::to_string(expectedAzimuths));
      }
      return true;
    }
    // Stricter than ReadBlock, which passes over blank lines and unused records between sections:
    // in here, either one fails the block.
    if (!label.empty() || Trim(line).empty()) return Fail("record out of place inside frequency " + code);
    if (!haveOffset) return Fail("data row before NORTH / EAST / UP");
    if (rows == 0) {
      if (Columns(line, 4, 8) != "NOAZI") return Fail("the first data row must be NOAZI");
      if (!ReadRow(line, zenithCount_, &out->noaziMm, 0)) return false;
    } else {
      if (rows > expectedAzimuths) return Fail("more azimuth rows than DAZI gives");
      double azimuth = 0.0;
      // `rows` already counts the NOAZI row, so the first azimuth row has rows == 1 and is for 0
      // degrees. With DAZI 5, rows == 3 expects 10 degrees.
      const double expected = (rows - 1) * dazi_;
      if (!ParseNumber(Columns(line, 1, 8), &azimuth) || std::fabs(azimuth - expected) > 0.05) {
        return Fail("azimuth row should be for " + std::to_string(expected) + " degrees");
      }
      // The azimuth table is allocated only once an azimuth row turns up. It is stored row after
      // row: with 19 zenith values, the third azimuth row starts at index 2 * 19 = 38.
      if (rows == 1) {
        out->dazi = dazi_;
        out->azimuthCount = expectedAzimuths;
        out->azimuthMm.assign(static_cast<std::size_t>(expectedAzimuths) * static_cast<std::size_t>(zenithCount_), 0.0f);
      }
      if (!ReadRow(line, zenithCount_, &out->azimuthMm,
                   static_cast<std::size_t>(rows - 1) * static_cast<std::size_t>(zenithCount_))) {
        return false;
      }
    }
    ++rows;
  }
  return Fail("file ends inside frequency " + code);
}

bool BlockReader::ReadBlock(int startLine, Calibration* out) {
  bool haveType = false;
  bool haveDazi = false;
  bool haveZenith = false;
  std::set<std::string> codes;
  bool inRms = false;
  while (scanner_.Next()) {
    const std::string_view line = scanner_.Line();
    const std::string_view label = LabelOf(line);
    // RMS sections are passed over unread. Without this, their data rows would fail the test for
    // lines without a label below.
    if (inRms) {
      if (label == "END OF FREQ RMS") inRms = false;
      // No skipping is needed here, as the scanner already stands on the block's last line.
      if (label == "END OF ANTENNA") return Fail("END OF ANTENNA inside FREQ RMS");
      continue;
    }
    if (label == "END OF ANTENNA") {
      if (!haveType || out->frequencies.empty()) {
        reporter_.Error(startLine, "antenna block without TYPE / SERIAL NO or frequencies; skipped");
        return false;
      }
      return true;
    }
    if (label.empty()) {
      if (Trim(line).empty()) continue;
      Fail("line without a record label in an antenna block");
      SkipToEndOfAntenna();
      return false;
    }
    bool ok = true;
    if (label == "TYPE / SERIAL NO") {
      if (haveType) {
        ok = Fail("second TYPE / SERIAL NO");
      } else if (IsSystemCode(Columns(line, 21, 23)) && Trim(Columns(line, 24, 40)).empty()) {
        // A satellite is recognised by a system code in columns 21-23 with 24-40 blank. A longer
        // serial number that merely begins like one, such as G0512, reaches column 24 and is taken
        // as a receiver's.
        out->kind = Calibration::Kind::kSatellite;
        out->name = std::string(Trim(Columns(line, 1, 20)));
        out->satellite = std::string(Columns(line, 21, 23));
        out->svn = std::string(Trim(Columns(line, 41, 50)));
        out->cospar = std::string(Trim(Columns(line, 51, 60)));
      } else if (Trim(Columns(line, 1, 15)).empty() || !Trim(Columns(line, 16, 16)).empty()) {
        ok = Fail("antenna type must have its model in columns 1-15 and radome in 17-20");
      } else {
        char igs[kIgsNameLength];
        // MakeIgsName fills the buffer and returns the length to copy; both happen before assign
        // runs, so it sees the finished name.
        out->name.assign(igs, MakeIgsName(Columns(line, 1, 15), Columns(line, 17, 20), igs));
        out->serial = std::string(Trim(Columns(line, 21, 40)));
        out->kind = out->serial.empty() ? Calibration::Kind::kTypeMean : Calibration::Kind::kIndividual;
      }
      haveType = true;
    } else if (label == "METH / BY / # / DATE") {
      std::string text;
      // Columns 41-50 are left out. Blank parts add no separator, so "ROBOT", a blank and "X"
      // become "ROBOT X".
      for (const std::string_view part : {Trim(Columns(line, 1, 20)), Trim(Columns(line, 21, 40)),
                                          Trim(Columns(line, 51, 60))}) {
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
      }
      out->calibration = std::move(text);
    } else if (label == "DAZI") {
      // Filled by IsMultiple only for a positive DAZI; the test for 0 comes first and avoids
      // dividing by it. The limit of 3600 steps makes 0.1 degrees the finest azimuth step.
      int steps = 0;
      if (!ParseValues(Columns(line, 1, 60), FieldRun{3, 6, 1}, &values_, &error_)) {
        ok = Fail("DAZI: " + error_);
      } else if (values_[0] < 0 || (values_[0] > 0 && (!IsMultiple(360.0, values_[0], &steps) || steps > 3600))) {
        ok = Fail("DAZI must be 0 or divide 360 degrees");
      } else {
        dazi_ = values_[0];
        haveDazi = true;
      }
    } else if (label == "ZEN1 / ZEN2 / DZEN") {
      // Counts the gaps between nodes; the number of values is one more. A grid from 0 to 90 in
      // steps of 5 has 18 intervals and 19 values.
      int intervals = 0;
      if (!ParseValues(Columns(line, 1, 60), FieldRun{3, 6, 3}, &values_, &error_)) {
        ok = Fail("ZEN1 / ZEN2 / DZEN: " + error_);
      } else if (!(values_[0] >= 0 && values_[0] < 90 && values_[1] > values_[0] && values_[1] <= 180 &&
                   values_[2] > 0) ||
                 !IsMultiple(values_[1] - values_[0], values_[2], &intervals) || intervals + 1 > kMaxZenithValues) {
        ok = Fail("ZEN1 / ZEN2 / DZEN must run from 0 <= ZEN1 < 90, ZEN1 < ZEN2 <= 180 in whole steps");
      } else {
        zen1_ = values_[0];
        dzen_ = values_[2];
        zenithCount_ = intervals + 1;
        haveZenith = true;
      }
    } else if (label == "VALID FROM") {
      // Fail runs only when ReadEpoch returns false and yields false itself, so `ok` also serves
      // as the flag for having the date.
      ok = ReadEpoch(line, &out->validFrom, &out->validFromDay, &values_, &error_) || Fail("VALID FROM: " + error_);
      out->hasValidFrom = ok;
    } else if (label == "VALID UNTIL") {
      ok = ReadEpoch(line, &out->validUntil, &out->validUntilDay, &values_, &error_) || Fail("VALID UNTIL: " + error_);
      out->hasValidUntil = ok;
    } else if (label == "START OF FREQUENCY") {
      const std::string code(Trim(Columns(line, 4, 6)));
      if (!haveDazi || !haveZenith) {
        // ReadFrequency sizes its tables and checks its rows from the grid members, which would
        // otherwise be those of an earlier block.
        ok = Fail("START OF FREQUENCY before DAZI and ZEN1 / ZEN2 / DZEN");
      } else if (code.empty() || !codes.insert(code).second) {
        ok = Fail("frequency code missing or twice");
      } else {
        // Built apart and moved in only on success, so `frequencies` holds complete sections only.
        FrequencyCalibration frequency;
        ok = ReadFrequency(code, &frequency);
        if (ok) out->frequencies.push_back(std::move(frequency));
      }
    } else if (label == "START OF FREQ RMS") {
      inRms = true;
    } else if (label == "START OF ANTENNA") {
      reporter_.Error(startLine, "no END OF ANTENNA before the next START OF ANTENNA; antenna block skipped");
      // Leaves the scanner on this START OF ANTENNA so that Run reads it as the next block.
      // Calling Next before that would lose the block.
      pending_ = true;
      return false;
    }
    // Other records (# OF FREQUENCIES, SINEX CODE, COMMENT) carry nothing a
    // calibration keeps.
    if (!ok) {
      // Common exit for failed records. ReadFrequency may have stopped on the line that ends this
      // block or starts another, which is why the skip looks at the current line first.
      SkipToEndOfAntenna();
      return false;
    }
  }
  reporter_.Error(startLine, "antenna block has no END OF ANTENNA (file truncated?); skipped");
  return false;
}

std::vector<Calibration> BlockReader::Run() {
  std::vector<Calibration> calibrations;
  std::set<std::pair<std::string, std::string>> receivers;  // name and serial read so far
  // A file whose first line is not the version record gives an empty list.
  if (!scanner_.Next() || LabelOf(scanner_.Line()) != "ANTEX VERSION / SYST") return calibrations;
  // A pending line is tested before Next is called, so it is not skipped. Clearing the flag at
  // once keeps the same line from being read twice.
  while (pending_ || scanner_.Next()) {
    pending_ = false;
    if (LabelOf(scanner_.Line()) != "START OF ANTENNA") continue;
    const int startLine = scanner_.Number();
    Calibration block;
    if (!ReadBlock(startLine, &block)) continue;
    // The name and serial are recorded only after the block was read in full, so a malformed block
    // does not keep out a later good one of the same antenna. Satellites never enter the set.
    if (block.kind != Calibration::Kind::kSatellite && !receivers.emplace(block.name, block.serial).second) {
      reporter_.Error(startLine, "a second block of " + block.name + (block.serial.empty() ? "" : " " + block.serial) +
                                     "; left out");
      continue;
    }
    calibrations.push_back(std::move(block));
  }
  // The loop ends the same way for a read problem as for the end of the file, so the two are told
  // apart here. Blocks completed before the problem are still returned.
  if (scanner_.Failed()) reporter_.Error(scanner_.ProblemLine(), scanner_.Problem());
  return calibrations;
}

}  // namespace

std::vector<Calibration> ReadAntexCalibrations(const TextFile& file, DiagnosticSink& sink) {
  return BlockReader(file, sink).Run();
}

}  // namespace antdb
