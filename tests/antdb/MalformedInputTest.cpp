// One named case per malformed input, each made by a small edit of a good
// fixture: the check reports it with file and line, the library never
// crashes, and what is still good keeps loading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>

#include "AntdbTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

using testsupport::ScratchDirectory;

// Feeds damaged calibration files and catalogues to the library and checks what it says and what
// it still loads. A row of kCases holds a prepare function, which writes its input into a scratch
// directory and returns the path with the diagnostic to expect. The parameterised test passes that
// path to antdb::CheckDatabase for the diagnostics, then to PcvOpen and Find for the antennas that
// remain. Find takes no handle and reads the database opened last, so PcvOpen has to come first. A
// separate test follows a bad value that shows up only after the open.
std::string Atx() { return ReadFile(Fixture("receivers.atx")); }
std::string Ngs() { return ReadFile(Fixture("variants.pcv")); }
std::string Toml() { return ReadFile(Fixture("catalogue/antennas.toml")); }

// What a case's database looks like, and what the check must say about it.
struct Prepared {
  // Line numbers here count in the file as written, after the edit. With empty words the test
  // looks for no diagnostic at all, and fileEnd, line and severity go unused; such rows put -1 as
  // the line.
  std::string path;       // what is opened
  std::string fileEnd;    // the file the diagnostic names ends so
  int line = 0;           // its line (0: the file as a whole)
  std::string words;      // part of its message
  // Its severity: an error unless the case says otherwise.
  antdb::Severity severity = antdb::Severity::kError;
};

struct MalformedCase {
  const char* name;
  // Run inside the test and not when the table is built, so the fixtures are read and the files
  // written only for the case at hand.
  std::function<Prepared(const ScratchDirectory&)> prepare;
  bool opens;               // PcvOpen succeeds all the same
  // Survivor and lost are looked at only when the database opens; rows that must not open leave
  // both null. A non-null lost also demands at least one error among the diagnostics.
  const char* survivor;     // a RINEX name still found, or nullptr
  const char* lost;         // a RINEX name that must be gone, or nullptr
};

// Names the case in test listings.
void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

// A database directory with the given catalogue over copies of the fixtures
// (the catalogue's "../" table paths made local).
std::string CatalogueDir(const ScratchDirectory& dir, std::string toml) {
  dir.Write("receivers.atx", Atx());
  dir.Write("variants.pcv", Ngs());
  // Erasing three characters after the quote turns "../variants.pcv" into "variants.pcv", the copy
  // written above. No line feed goes away, so a line number that a case took from its own toml
  // still fits the file written here.
  for (size_t at = toml.find("\"../"); at != std::string::npos; at = toml.find("\"../")) toml.erase(at + 1, 3);
  dir.Write("antennas.toml", toml);
  return dir.Path().string();
}

// A G01 data row of the TSTAZI TSTR type mean, four lines after its START
// OF FREQUENCY and four before its END OF FREQUENCY.
constexpr const char* kTypeMeanG01Row = "    90.0    0.90    3.90    6.90    9.90";

// Line `number` (1-based) of `text`.
std::string LineText(const std::string& text, int number) {
  // The line must exist: past the last line feed, find gives npos, and npos + 1 wraps to 0, the
  // start of the text. A last line without a line feed is fine, since substr then takes what is
  // left.
  size_t at = 0;
  for (int n = 1; n < number; ++n) at = text.find('\n', at) + 1;
  return text.substr(at, text.find('\n', at) - at);
}

// The fixture with `blanks` as a line of its own after kTypeMeanG01Row.
Prepared BlankLineAfterTheRow(const ScratchDirectory& dir, const std::string& blanks) {
  const std::string text = Atx();
  const int row = LineOf(text, kTypeMeanG01Row);
  // The blanks become line row + 1 and the following lines move down by one. The row itself stays
  // good, so the blank line is the only thing to report.
  return Prepared{dir.Write("t.atx", ReplaceLine(text, row, std::string(kTypeMeanG01Row) + "\n" + blanks)).string(),
                  "t.atx", row + 1, "blank line in a frequency section"};
}

// `text` with comments in its header that take more than the scanner's
// first buffer (128 KiB), so that its blocks are read from later ones.
std::string LongHeader(const std::string& text) {
  std::string comments;
  // 60 dots put the label at column 61, where a record label belongs. A line is 68 bytes, so the
  // loop stops after 3012 of them, at 204816 bytes, well past 128 KiB.
  const std::string comment = std::string(60, '.') + "COMMENT\n";
  while (comments.size() < 200 * 1024) comments += comment;
  const size_t header = text.find('\n', text.find('\n') + 1) + 1;  // after ANTEX VERSION and PCV TYPE
  return text.substr(0, header) + comments + text.substr(header);
}

// The START OF ANTENNA line of the receivers fixture's block of `type`.
int BlockStartOf(const std::string& type) {
  const std::string text = Atx();
  const int typeLine = LineOf(text, type);
  return typeLine - 1;  // START OF ANTENNA is the line before TYPE / SERIAL NO
}

const MalformedCase kCases[] = {
    {"TruncatedAntexBlock",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTLOWZEN");
       // The file ends inside the block, so there is no bad line to point at; the error names the
       // START OF ANTENNA line. The block before it is complete and must stay.
       return Prepared{dir.Write("t.atx", KeepLines(Atx(), start + 12)).string(), "t.atx", start, "no END OF ANTENNA"};
     },
     true, "TSTG01ONLY      NONE", "TSTLOWZEN       NONE"},
    {"TruncatedAntexHeader",
     [](const ScratchDirectory& dir) { return Prepared{dir.Write("t.atx", KeepLines(Atx(), 2)).string(), "t.atx", 2, "truncated"}; },
     false, nullptr, nullptr},
    {"TruncatedNgsEntry",
     [](const ScratchDirectory& dir) {
       const std::string text = Ngs();
       const int last = LineOf(text, "TSTNGS1         RADM");
       // Keeps the antenna's own line and four after it. The error is expected at the antenna's
       // line, not at the end of the file.
       return Prepared{dir.Write("t.pcv", KeepLines(text, last + 4)).string(), "t.pcv", last, "4 value lines"};
     },
     true, "TSTNGS2         NONE", "TSTNGS1         RADM"},
    {"StartLabelInWrongColumns",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       // 58 blanks put the 16-character label in columns 59 to 74, two short of its place.
       const std::string shifted = std::string(58, ' ') + "START OF ANTENNA";
       // The stray line is a warning; the block it loses, an error at its END OF ANTENNA.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start, shifted)).string(), "t.atx", start,
                       "columns 59-74, not 61-80", antdb::Severity::kWarning};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"TwoLabelsInWrongColumnsTheFirstIsNamed",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       // COMMENT takes columns 21 to 27, 21 blanks fill 28 to 48, and START OF ANTENNA follows
       // from 49. The message must name the label furthest left.
       const std::string shifted = std::string(20, ' ') + "COMMENT" + std::string(21, ' ') + "START OF ANTENNA";
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start, shifted)).string(), "t.atx", start,
                       "record label \"COMMENT\" in columns 21-27, not 61-80", antdb::Severity::kWarning};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"DaziLabelInWrongColumns",
     [](const ScratchDirectory& dir) {
       const int dazi = BlockStartOf("TSTG01ONLY") + 3;
       // 8 characters and 50 blanks bring DAZI to columns 59 to 62. Inside a block this is an
       // error, unlike the stray START OF ANTENNA above, which is a warning.
       const std::string line = "     0.0" + std::string(50, ' ') + "DAZI";
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), dazi, line)).string(), "t.atx", dazi, "\"DAZI\" in columns 59-62"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"DaziNotANumber",
     [](const ScratchDirectory& dir) {
       const int dazi = BlockStartOf("TSTG01ONLY") + 3;
       // 8 characters and 52 blanks keep the label at column 61, so the value is the only thing
       // wrong with the record.
       const std::string line = "     x.0" + std::string(52, ' ') + "DAZI";
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), dazi, line)).string(), "t.atx", dazi, "not a number"};
     },
     true, "TSTNOAZI        NONE", "TSTG01ONLY      NONE"},
    {"GridValueNotANumber",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int row = LineOf(text, "   NOAZI    0.00    1.00    2.00    3.00");
       // The last value alone changes and the row keeps its width. The check reports it, though a
       // plain open does not: MalformedGrid below makes the same edit and sees the message only
       // once the grid is asked for.
       return Prepared{dir.Write("t.atx", ReplaceFirst(text, "   NOAZI    0.00    1.00    2.00    3.00",
                                                       "   NOAZI    0.00    1.00    2.00    3.0x")).string(),
                       "t.atx", row, "not a number"};
     },
     true, "TSTAZI          TSTR", nullptr},
    {"NgsValueNaN",
     [](const ScratchDirectory& dir) {
       const std::string text = Ngs();
       const int row = LineOf(text, "TSTNGS2") + 2;
       // Number parsers such as strtod accept "nan", so this asks for an explicit refusal. The row
       // keeps ten fields of six characters, which leaves the count of values right.
       const std::string edited =
           ReplaceLine(text, row, "   nan  17.0  16.0  15.0  14.0  13.0  12.0  11.0  10.0   9.0");
       return Prepared{dir.Write("t.pcv", edited).string(), "t.pcv", row, "not a number"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"NgsOffsetHuge",
     [](const ScratchDirectory& dir) {
       const std::string text = Ngs();
       const int row = LineOf(text, "TSTNGS2") + 1;
       // 1.0e30 is a well-formed number, so it has to be caught by its size and not by the parser.
       // The three fields keep their width of ten characters.
       return Prepared{dir.Write("t.pcv", ReplaceLine(text, row, "    1.0e30       0.2      50.3")).string(), "t.pcv", row,
                       "out of range"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"AntexOffsetHuge",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int row = LineOf(text, "      0.00      0.00     55.00");
       // The third field is still ten characters wide, so the three fields fill 30 columns and 30
       // blanks bring the label to column 61.
       const std::string line = "      0.00      0.00 1.0e+12  " + std::string(30, ' ') + "NORTH / EAST / UP";
       return Prepared{dir.Write("t.atx", ReplaceLine(text, row, line)).string(), "t.atx", row, "out of range"};
     },
     true, "TSTNOAZI        NONE", "TSTG01ONLY      NONE"},
    {"AzimuthRowMissing",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       // The type mean's last G02 azimuth row (the individual calibration's rows hold 77).
       const std::string row = "   360.0   -3.60   -6.60   -9.60  -12.60";
       const int at = LineOf(text, row);
       // With azimuths 0, 90, 180, 270 and 360 and the NOAZI row, a section has 6 data rows. The
       // 360 row is the last of them, so at - 5 is the NOAZI row: the error stands at the first
       // data row, not where the gap is.
       return Prepared{dir.Write("t.atx", ReplaceFirst(text, row + "\n", "")).string(), "t.atx", at - 5,
                       "G02 has 5 data rows, DAZI calls for 6"};
     },
     true, "TSTNOAZI        NONE", "TSTAZI          TSTR"},
    {"RowValueMissing",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const std::string row = "    90.0    0.90    3.90    6.90    9.90";
       // The first number of the row is its azimuth and does not count, so 0.90, 3.90 and 6.90 are
       // the 3 values found.
       return Prepared{dir.Write("t.atx", ReplaceFirst(text, row, "    90.0    0.90    3.90    6.90")).string(), "t.atx",
                       LineOf(text, row), "expected 4 values, found 3"};
     },
     true, "TSTNOAZI        NONE", nullptr},
    {"FrequencyCountMismatch",
     [](const ScratchDirectory& dir) {
       const int count = BlockStartOf("TSTNOAZI") + 5;
       const std::string line = "     3" + std::string(54, ' ') + "# OF FREQUENCIES";
       // The count can be judged only against the sections that follow, and the error is expected
       // at the block's START OF ANTENNA, five lines above the count.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), count, line)).string(), "t.atx", count - 5,
                       "# OF FREQUENCIES says 3"};
     },
     true, "TSTAZI          TSTR", "TSTNOAZI        NONE"},
    {"DuplicateAntexAntenna",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int start = BlockStartOf("TSTG01ONLY");
       const int next = BlockStartOf("TSTLOWZEN");
       // Cuts out lines start to next - 1: the text up to the next block, less the text before
       // this one. The fixture ends in a line feed, so the copy begins one line after the count of
       // line feeds. The first block must stay, hence the same antenna as survivor.
       const std::string block = KeepLines(text, next - 1).substr(KeepLines(text, start - 1).size());
       const int appendedAt = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
       return Prepared{dir.Write("t.atx", text + block).string(), "t.atx", appendedAt, "duplicate type mean"};
     },
     true, "TSTG01ONLY      NONE", nullptr},
    {"DuplicateNgsAntenna",
     [](const ScratchDirectory& dir) {
       const std::string text = Ngs();
       const int line = LineOf(text, "TSTNGS2         NONE");
       const int first = LineOf(text, "TSTNGS1              blank radome");
       // The new name is padded to the same 20 characters, so its radome columns are blank. A
       // blank radome reads as NONE, which makes it collide with the fixture's TSTNGS1 entry that
       // has a blank radome too. TSTNGS1 with RADM is another antenna and stays.
       return Prepared{dir.Write("t.pcv", ReplaceFirst(text, "TSTNGS2         NONE", "TSTNGS1             ")).string(), "t.pcv",
                       line, "duplicate antenna \"TSTNGS1         NONE\" (first at line " + std::to_string(first) + ")"};
     },
     true, "TSTNGS1         RADM", "TSTNGS2         NONE"},
    {"NgsModelSpillsIntoColumn16",
     [](const ScratchDirectory& dir) {
       const std::string text = Ngs();
       const int line = LineOf(text, "TSTNGS2         NONE");
       // Seven letters and nine X fill columns 1 to 16, while NONE stays in 17 to 20. Only the
       // column between model and radome is wrong.
       return Prepared{dir.Write("t.pcv", ReplaceFirst(text, "TSTNGS2         NONE", "TSTNGS2XXXXXXXXXNONE")).string(), "t.pcv",
                       line, "column 16"};
     },
     true, "TSTNGS1         NONE", "TSTNGS2         NONE"},
    {"UnwholeZen1Refused",
     [](const ScratchDirectory& dir) {
       const int zen = BlockStartOf("TSTG01ONLY") + 4;
       const std::string line = "     0.5  90.5   5.0" + std::string(40, ' ') + "ZEN1 / ZEN2 / DZEN";
       // The record itself parses, so the refusal is expected at the block's first line, zen - 4,
       // and not at the ZEN1 line.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), zen, line)).string(), "t.atx", zen - 4, "ZEN1 is not a whole"};
     },
     true, "TSTNOAZI        NONE", "TSTG01ONLY      NONE"},
    // Within the whole-degree tolerance ZEN1 is 90: the grid would end at
    // elevation 0, and a grid must reach above the horizon.
    {"Zen1RoundingTo90Refused",
     [](const ScratchDirectory& dir) {
       const int zen = BlockStartOf("TSTG01ONLY") + 4;
       // The first field is ten characters wide instead of eight, so 38 blanks instead of 40 bring
       // the label to column 61.
       const std::string line = "89.9999999 180.0   5.0" + std::string(38, ' ') + "ZEN1 / ZEN2 / DZEN";
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), zen, line)).string(), "t.atx", zen - 4, "ZEN1 rounds to 90"};
     },
     true, "TSTNOAZI        NONE", "TSTG01ONLY      NONE"},
    // The records a block needs are tracked by label: each missing or
    // repeated one is named, and only that block is lost.
    {"AntexBlockWithoutType",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       // The record is blanked, not removed, so the lines after it keep their numbers.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start + 1, "")).string(), "t.atx", start,
                       "no TYPE / SERIAL NO record; antenna block skipped"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"AntexBlockWithoutZenith",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       std::string text = ReplaceLine(Atx(), start + 4, "");
       // The frequency section goes too. Left in place, its START OF FREQUENCY would be refused
       // for coming before ZEN1 / ZEN2 / DZEN, as in the next case, and the missing record would
       // not be what is reported.
       for (int frequencyLine = start + 6; frequencyLine <= start + 9; ++frequencyLine) {
         text = ReplaceLine(text, frequencyLine, "");
       }
       return Prepared{dir.Write("t.atx", text).string(), "t.atx", start, "no ZEN1 / ZEN2 / DZEN record; antenna block skipped"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"FrequencyBeforeDazi",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       // Here the section stays, so the missing DAZI is noticed at START OF FREQUENCY, six lines
       // into the block.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start + 3, "")).string(), "t.atx", start + 6,
                       "START OF FREQUENCY before DAZI and ZEN1 / ZEN2 / DZEN"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"SecondTypeSerial",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       const std::string type = "TSTG01ONLY      NONE" + std::string(40, ' ') + "TYPE / SERIAL NO";
       // Overwrites the line after the first TYPE / SERIAL NO with a record of the same type.
       // Repeating it is an error even though the two agree.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start + 2, type)).string(), "t.atx", start + 2,
                       "second TYPE / SERIAL NO"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"SecondNorthEastUp",
     [](const ScratchDirectory& dir) {
       const int start = BlockStartOf("TSTG01ONLY");
       const std::string line = "      0.00      0.00     55.00" + std::string(30, ' ') + "NORTH / EAST / UP";
       // Takes the place of the section's data row, right after its first NORTH / EAST / UP.
       return Prepared{dir.Write("t.atx", ReplaceLine(Atx(), start + 8, line)).string(), "t.atx", start + 8,
                       "second NORTH / EAST / UP in one frequency"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    {"EndOfAntennaInsideFrequency",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int start = BlockStartOf("TSTG01ONLY");
       // Without its END OF FREQUENCY (line start + 9) the block ends inside G01.
       const std::string edited = KeepLines(text, start + 8) + text.substr(KeepLines(text, start + 9).size());
       return Prepared{dir.Write("t.atx", edited).string(), "t.atx", start + 9,
                       "END OF ANTENNA inside a frequency section (line " + std::to_string(start + 6) + ")"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    // The lines of a frequency section that are not data rows, among the
    // data rows of the TSTAZI TSTR type mean's G01.
    {"BlankLineAmongDataRows",
     [](const ScratchDirectory& dir) { return BlankLineAfterTheRow(dir, ""); },
     true, "TSTG01ONLY      NONE", "TSTAZI          TSTR"},
    {"TabsOnlyLineAmongDataRows",
     [](const ScratchDirectory& dir) { return BlankLineAfterTheRow(dir, "\t \t"); },
     true, "TSTG01ONLY      NONE", "TSTAZI          TSTR"},
    {"DataRowBeforeNorthEastUp",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int offsets = LineOf(text, "      2.00      3.00     80.00");
       // Swaps the offsets with the data row below them. LineText reads the unedited text, since
       // the inner ReplaceLine has already overwritten the offsets line in the copy.
       const std::string swapped = ReplaceLine(ReplaceLine(text, offsets, "   NOAZI    0.00    3.00    6.00    9.00"),
                                               offsets + 1, LineText(text, offsets));
       return Prepared{dir.Write("t.atx", swapped).string(), "t.atx", offsets, "data row before NORTH / EAST / UP"};
     },
     true, "TSTG01ONLY      NONE", "TSTAZI          TSTR"},
    {"RecordOutOfPlaceInsideAFrequency",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       const int row = LineOf(text, kTypeMeanG01Row);
       // The record is well formed and its label is in the right columns; only its place between
       // data rows is wrong. The message must also name the line that opened the section, four
       // above the replaced row.
       const std::string dazi = "    90.0" + std::string(52, ' ') + "DAZI";
       return Prepared{dir.Write("t.atx", ReplaceLine(text, row, dazi)).string(), "t.atx", row,
                       "record out of place inside frequency G01 (line " +
                           std::to_string(LineOf(text, kTypeMeanG01Row) - 4) + ")"};
     },
     true, "TSTG01ONLY      NONE", "TSTAZI          TSTR"},
    {"EndOfFrequencyClosesAnother",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx();
       // The section's END OF FREQUENCY, as the rows for 180, 270 and 360 stand between it and the
       // 90 row.
       const int end = LineOf(text, kTypeMeanG01Row) + 4;
       const std::string line = "   G02" + std::string(54, ' ') + "END OF FREQUENCY";
       return Prepared{dir.Write("t.atx", ReplaceLine(text, end, line)).string(), "t.atx", end,
                       "END OF FREQUENCY G02 closes frequency G01"};
     },
     true, "TSTG01ONLY      NONE", "TSTAZI          TSTR"},
    {"UnrecognisedLineInABlock",
     [](const ScratchDirectory& dir) {
       const int dazi = BlockStartOf("TSTG01ONLY") + 3;
       const std::string text = Atx();
       // The stray text goes in after a good DAZI record, so the error is one line below it.
       return Prepared{dir.Write("t.atx", ReplaceLine(text, dazi, LineText(text, dazi) + "\nno record here")).string(),
                       "t.atx", dazi + 1, "unrecognised line (no record label in columns 61-80)"};
     },
     true, "TSTLOWZEN       NONE", "TSTG01ONLY      NONE"},
    // The scanner's buffers: a NUL found wherever it is, lines longer than a
    // buffer read whole and counted right.
    {"NulInARowPastTheFirstBuffer",
     [](const ScratchDirectory& dir) {
       const std::string text = LongHeader(Atx());
       std::string damaged = text;
       // Overwrites one byte within the row, so nothing shifts. The line is looked up in the
       // undamaged text, as the damaged row no longer matches. A NUL costs the whole file and not
       // just its block, so the open must fail.
       damaged[text.find(kTypeMeanG01Row) + 20] = '\0';
       return Prepared{dir.Write("t.atx", damaged).string(), "t.atx", LineOf(text, kTypeMeanG01Row), "binary data"};
     },
     false, nullptr, nullptr},
    {"NulAsTheFirstByte",
     [](const ScratchDirectory& dir) {
       // Built with a count, because a string made from the literal "\0" would be empty.
       return Prepared{dir.Write("t.atx", std::string(1, '\0') + Atx()).string(), "t.atx", 1, "binary data"};
     },
     false, nullptr, nullptr},
    {"NulInALastLineWithoutLineFeed",
     [](const ScratchDirectory& dir) {
       const std::string text = Atx() + "trailing text";
       return Prepared{dir.Write("t.atx", text + std::string(1, '\0') + "more").string(), "t.atx",
                       LineOf(text, "trailing text"), "binary data"};
     },
     false, nullptr, nullptr},
    {"NulInAFirstLineLongerThanItsBuffer",
     [](const ScratchDirectory& dir) {
       std::string text = Atx();
       text.insert(text.find('\n'), std::string(5000, ' ') + std::string(1, '\0'));
       return Prepared{dir.Write("t.atx", text).string(), "t.atx", 1, "binary data"};
     },
     false, nullptr, nullptr},
    {"FirstLineLongerThanItsBuffer",
     [](const ScratchDirectory& dir) {
       std::string text = Atx();
       text.insert(text.find('\n'), std::string(5000, ' '));
       // No diagnostic is looked for: the long line must do no harm, so the file opens and TSTAZI
       // is found.
       return Prepared{dir.Write("t.atx", text).string(), "t.atx", -1, ""};
     },
     true, "TSTAZI          TSTR", nullptr},
    {"LineLongerThanTheBufferInTheHeader",
     [](const ScratchDirectory& dir) {
       // The lines after it keep their numbers: the error after it is at its line.
       const int dazi = BlockStartOf("TSTG01ONLY") + 3;
       std::string text = ReplaceLine(Atx(), dazi, "     x.0" + std::string(52, ' ') + "DAZI");
       // Done after the DAZI edit, while the fixture's line numbers still hold. The 300000 bytes
       // exceed the 128 KiB buffer and add one line, which moves the DAZI error to dazi + 1.
       text = ReplaceLine(text, 3, LineText(text, 3) + "\n" + std::string(300000, 'x'));
       return Prepared{dir.Write("t.atx", text).string(), "t.atx", dazi + 1, "not a number"};
     },
     true, "TSTNOAZI        NONE", "TSTG01ONLY      NONE"},
    {"CatalogueNameTooLong",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "name = \"Custom Antenna\"",
                                             "name = \"Custom Antenna with a name far longer than forty bytes\"");
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "far longer"), "longer than 40 bytes",
                       antdb::Severity::kWarning};  // cut, and read
     },
     true, "TSTAZI          TSTR", nullptr},
    // A record's field ends at a NUL: said as that, not as a length.
    {"CatalogueTextWithNul",
     [](const ScratchDirectory& dir) {
       // The doubled backslash writes the TOML escape, six plain characters, so the file has no
       // NUL byte and is not refused as binary; the NUL appears when the string is decoded.
       const std::string toml = ReplaceFirst(Toml(), "name = \"Custom Antenna\"", "name = \"Custom\\u0000Antenna\"");
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "Custom\\u0000"),
                       "\"name\" holds a NUL byte (\\u0000); cut before it to \"Custom\"", antdb::Severity::kWarning};
     },
     true, "TSTAZI          TSTR", nullptr},
    // Cut to 40 bytes, a name of 40 blanks and more is no name at all.
    {"CatalogueNameCutToNothing",
     [](const ScratchDirectory& dir) {
       const std::string toml =
           ReplaceFirst(Toml(), "name = \"Custom Antenna\"", "name = \"" + std::string(40, ' ') + "\\tTail\"");
       // The tab escape and Tail lie past byte 40, so only blanks remain after the cut. The error
       // concerns the entry as a whole and is expected at the line above its name.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "Tail\"") - 1,
                       "needs \"name\", a non-empty string; entry skipped"};
     },
     true, "TSTAZI          TSTR", nullptr},
    {"CatalogueWrongType",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "number = 2\n", "number = \"2\"\n");
       // The line is looked up in the edited catalogue, by the very text that the edit put there.
       // The other entries keep loading.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "number = \"2\""),
                       "must be an integer"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"CatalogueUnknownKey",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "number = 9\n", "number = 9\ncolour = \"red\"\n");
       // An unknown key loses nothing, so it is only a warning.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "colour"), "unknown key \"colour\"",
                       antdb::Severity::kWarning};
     },
     true, "TSTAZI          TSTR", nullptr},
    {"CatalogueDuplicateNumber",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "number = 9\n", "number = 5\n");
       // The number clashes with another entry's, but the error is expected at the line above the
       // name of the entry edited here.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "name = \"Survey Only TSTAZI\"") - 1,
                       "duplicate antenna number 5"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"CatalogueDuplicateCode",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "code = \"CU\"", "code = \"T1\"");
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "name = \"Custom Antenna\"") - 1,
                       "duplicate code \"T1\""};
     },
     true, "TSTNGS1         NONE", nullptr},
    // The unknown antenna's name is reserved in any case of its letters.
    {"CatalogueDefinesTheUnknownAntenna",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "name = \"Custom Antenna\"", "name = \"UNKNOWN ext\"");
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "UNKNOWN ext") - 1,
                       "\"Unknown Ext\" is the built-in unknown antenna; entry skipped"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"CatalogueGivesTheUnknownNameToASystem",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "Survey = \"Custom\"", "Survey = \"unknown EXT\"");
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "unknown EXT"),
                       "\"Unknown Ext\" is reserved; name ignored"};
     },
     true, "TSTNGS1         NONE", nullptr},
    {"CatalogueSyntaxError",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "number = 9\n", "number = = 9\n");
       // TOML that does not parse yields no entries to keep, so the open fails, unlike the cases
       // above where one entry is at fault.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "number = = 9"), "not valid TOML"};
     },
     false, nullptr, nullptr},
    {"MissingTableFile",
     [](const ScratchDirectory& dir) {
       const std::string toml = ReplaceFirst(Toml(), "../variants.pcv", "absent.pcv");
       // The error stands one line above the path. The database still opens with the ANTEX table;
       // only antennas from the absent table lose their grids.
       return Prepared{CatalogueDir(dir, toml), "antennas.toml", LineOf(toml, "absent.pcv") - 1, "missing or unusable"};
     },
     true, "TSTNOAZI        NONE", "TSTNGS2         NONE"},
    {"BinaryGarbageWithNul",
     [](const ScratchDirectory& dir) {
       std::string text = Ngs();
       const int line = LineOf(text, "TSTNGS2");
       text[static_cast<size_t>(text.find("TSTNGS2") + 3)] = '\0';
       return Prepared{dir.Write("t.pcv", text).string(), "t.pcv", line, "binary data"};
     },
     false, nullptr, nullptr},
    {"RandomBytesAsAntex",
     [](const ScratchDirectory& dir) {
       // Seeded from GoogleTest's own seed, so a run with the same seed gets the same bytes.
       std::mt19937 random(static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()));
       std::string bytes(20000, ' ');
       for (char& c : bytes) c = static_cast<char>(1 + random() % 255);  // no NUL: not caught as binary
       return Prepared{dir.Write("t.atx", bytes).string(), "t.atx", 1, "not an ANTEX file"};
     },
     false, nullptr, nullptr},
    {"RandomBytesAsAntexWithANulAtTheEnd",
     [](const ScratchDirectory& dir) {
       // The reader gives up on the first record, long before the NUL: the
       // file is still reported as the binary data it is.
       std::mt19937 random(static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()));
       std::string bytes(300000, ' ');
       for (char& c : bytes) c = static_cast<char>(1 + random() % 255);
       // Set before the line feeds are counted, as the byte it replaces may be one. The expected
       // line is one more than the line feeds ahead of the NUL and changes with the seed.
       bytes.back() = '\0';
       const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
       return Prepared{dir.Write("t.atx", bytes).string(), "t.atx", line, "binary data"};
     },
     false, nullptr, nullptr},
    {"RandomLinesAfterAntexHeader",
     [](const ScratchDirectory& dir) {
       std::mt19937 random(static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()));
       // The first four lines are kept so that the reader gets past the header and meets the noise
       // after it. What it reports depends on the bytes, so the row names no message and asks only
       // for an error and a failed open.
       std::string text = KeepLines(Atx(), 4);
       for (int n = 0; n < 2000; ++n) text += static_cast<char>(1 + random() % 255);
       return Prepared{dir.Write("t.atx", text).string(), "t.atx", -1, ""};
     },
     false, nullptr, nullptr},
};

class Malformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, IsReportedWithFileAndLine) {
  const MalformedCase& c = GetParam();
  ScratchDirectory dir;
  const Prepared prepared = c.prepare(dir);
  const antdb::CheckReport report = antdb::CheckDatabase(prepared.path.c_str());
  EXPECT_EQ(report.opens, c.opens);
  if (!prepared.words.empty()) {
    const antdb::Diagnostic* found =
        FindDiagnostic(report.diagnostics, prepared.fileEnd, prepared.line, prepared.words);
    // Not fatal on purpose: the checks below still run and show what else differs.
    EXPECT_TRUE(found) << "expected " << prepared.fileEnd << ":" << prepared.line << ": ..." << prepared.words
                       << "...\ngot:\n"
                       << Describe(report.diagnostics);
    if (found) {
      // Compared by name, so that a failure prints words and not enum values.
      EXPECT_EQ(std::string(antdb::SeverityName(found->severity)), antdb::SeverityName(prepared.severity))
          << found->message;
    }
  }
  // Whatever a case loses is an error: a lost antenna is never a warning.
  if (c.lost != nullptr || !c.opens) {
    EXPECT_TRUE(std::any_of(report.diagnostics.begin(), report.diagnostics.end(),
                            [](const antdb::Diagnostic& d) { return d.severity == antdb::Severity::kError; }))
        << Describe(report.diagnostics);
  }
  // The library's own open must agree with what the check foretold. It also sets the database that
  // the Find calls below read.
  EXPECT_EQ(PcvOpen(prepared.path.c_str()) == 0, c.opens);
  if (c.opens) {
    if (c.survivor) {
      EXPECT_TRUE(Find("RINEX", c.survivor)) << c.survivor;
    }
    if (c.lost) {
      const auto lost = Find("RINEX", c.lost);
      // A lost antenna may still be found by name, for instance when a catalogue lists it but its
      // table is gone. What must be gone is its grid, and PcvCheckVariation gives non-zero then.
      EXPECT_TRUE(!lost || PcvCheckVariation(&*lost) != 0) << c.lost << " is still there with a grid";
    }
  }
}

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, Malformed, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

// A value found malformed only when its grid is first built is reported in
// the open database's diagnostics then, and the antenna has no grid.
TEST(MalformedGrid, LazyProblemsJoinTheOpenDiagnostics) {
  ScratchDirectory dir;
  const std::string text = Atx();
  const std::string path = dir.Write("t.atx", ReplaceFirst(text, "   NOAZI    0.00    1.00    2.00    3.00",
                                                           "   NOAZI    0.00    1.00    2.00    3.0x")).string();
  ASSERT_EQ(PcvOpen(path.c_str()), 0);
  // Has to come before the grid calls below: it shows that opening alone does not report the
  // value.
  EXPECT_FALSE(HasDiagnostic(antdb::OpenDiagnostics(), "t.atx", -1, "not a number"));
  const auto record = Find("RINEX", "TSTNOAZI        NONE");
  ASSERT_TRUE(record);
  // Asking about the grid is what brings the bad value to light. The record is still found by
  // name, but both this call and PcvGetVariationGrid must fail.
  EXPECT_NE(PcvCheckVariation(&*record), 0);
  PhaseGridRecord grid{};
  EXPECT_NE(PcvGetVariationGrid(&*record, &grid), 0);
  // The line comes from the unedited text; the edit changed one character, so the row is still at
  // the same line.
  EXPECT_TRUE(HasDiagnostic(antdb::OpenDiagnostics(), "t.atx", LineOf(text, "   NOAZI    0.00    1.00"), "not a number"))
      << Describe(antdb::OpenDiagnostics());
}

}  // namespace
}  // namespace antdb_test
