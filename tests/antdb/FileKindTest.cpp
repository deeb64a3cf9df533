// Table files as users have them: read by their content whatever their
// name, NGS files under NGS's own names (ant_info.003, *.003), gzip-compressed
// files (one member or several; truncated or corrupt ones refused), and the
// other files of a database folder named once as not read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AntdbTestSupport.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchDirectory;

std::string Atx() { return ReadFile(Fixture("receivers.atx")); }
std::string Ngs() { return ReadFile(Fixture("variants.pcv")); }

// The model of `name` in the current table, or an empty model.
antdb::PhaseModel ModelOf(const std::string& name) {
  antdb::PhaseModel model;
  EXPECT_TRUE(antdb::FindPhaseModel(name.c_str(), &model)) << name;
  return model;
}

void ExpectSameModel(const antdb::PhaseModel& a, const antdb::PhaseModel& b) {
  EXPECT_EQ(a.first.valuesMm, b.first.valuesMm);
  EXPECT_EQ(a.second.valuesMm, b.second.valuesMm);
  EXPECT_EQ(a.first.offsetNeuMm, b.first.offsetNeuMm);
  EXPECT_EQ(a.elevStart, b.elevStart);
  EXPECT_EQ(a.azimuthStep, b.azimuthStep);
}

// How many diagnostics name `file`.
int CountFor(const std::vector<antdb::Diagnostic>& diagnostics, const fs::path& file) {
  return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                        [&](const antdb::Diagnostic& d) { return d.file == file.string(); }));
}

// A table file given by path, under various names and encodings: what it
// holds decides, and it is read as the plain fixture is.
struct ByPathCase {
  const char* label;
  const char* fileName;
  bool antex;   // the receivers fixture, else the NGS one
  bool gzip;
  const char* format;
};
void PrintTo(const ByPathCase& c, std::ostream* out) { *out << c.label; }

class TableByPath : public testing::TestWithParam<ByPathCase> {};

TEST_P(TableByPath, IsReadByItsContent) {
  const ByPathCase& c = GetParam();
  const std::string model = c.antex ? "TSTAZI          TSTR" : "TSTNGS2         NONE";
  ASSERT_EQ(PcvOpen(Fixture(c.antex ? "receivers.atx" : "variants.pcv").c_str()), 0);
  const antdb::PhaseModel plain = ModelOf(model);

  ScratchDirectory dir;
  const std::string text = c.antex ? Atx() : Ngs();
  const fs::path path = dir.Write(c.fileName, c.gzip ? Gzip(text) : text);
  ASSERT_EQ(PcvOpen(path.string().c_str()), 0);
  antdb::TableInfo info;
  ASSERT_TRUE(antdb::DescribeTable(0, &info));
  EXPECT_EQ(info.format, c.format);
  EXPECT_EQ(info.name, c.fileName);
  ExpectSameModel(ModelOf(model), plain);
  const antdb::CheckReport report = antdb::CheckDatabase(path.string().c_str());
  EXPECT_TRUE(std::none_of(report.diagnostics.begin(), report.diagnostics.end(),
                           [](const antdb::Diagnostic& d) { return d.severity == antdb::Severity::kError; }))
      << Describe(report.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TableByPath,
    testing::Values(ByPathCase{"NgsInfo003", "ant_info.003", false, false, "NGS ant_info.003"},
                    ByPathCase{"NgsUnderATextName", "calibrations.txt", false, false, "NGS ant_info.003"},
                    ByPathCase{"AntexUnderAnNgsName", "igs.pcv", true, false, "ANTEX 1.4"},
                    ByPathCase{"AntexGzip", "igs20.atx.gz", true, true, "ANTEX 1.4"},
                    ByPathCase{"NgsGzip", "ngs_abs.pcv.gz", false, true, "NGS ant_info.003"},
                    ByPathCase{"GzipWithoutItsName", "table", true, true, "ANTEX 1.4"},
                    ByPathCase{"PlainUnderAGzipName", "table.atx.gz", true, false, "ANTEX 1.4"}),
    [](const testing::TestParamInfo<ByPathCase>& c) { return std::string(c.param.label); });

// In a folder: .atx, .pcv and .003 files, each also as .gz, are its tables;
// every other entry is named once as not read, and hidden ones not at all.
TEST(DatabaseFolder, ReadsItsTableFilesAndNamesTheRestOnce) {
  ScratchDirectory dir;
  dir.Write("a.atx.gz", Gzip(Atx()));
  dir.Write("ant_info.003", Ngs());
  dir.Write("b.PCV.GZ", Gzip(Ngs()));
  dir.Write("notes.txt", "what this folder holds\n");
  dir.Write("a.atx.orig", Atx());
  dir.Write(".hidden.atx", Atx());
  fs::create_directory(dir.Path() / "old");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  std::vector<std::string> names;
  for (int t = 0; t < antdb::TableCount(); ++t) {
    antdb::TableInfo info;
    ASSERT_TRUE(antdb::DescribeTable(t, &info));
    names.push_back(info.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a.atx.gz", "ant_info.003", "b.PCV.GZ"}));

  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(report.opens);
  for (const char* unread : {"notes.txt", "a.atx.orig", "old"}) {
    EXPECT_EQ(CountFor(report.diagnostics, dir.Path() / unread), 1) << unread << "\n" << Describe(report.diagnostics);
    EXPECT_TRUE(HasDiagnostic(report.diagnostics, unread, 0, "not read")) << unread;
  }
  EXPECT_EQ(CountFor(report.diagnostics, dir.Path() / ".hidden.atx"), 0) << Describe(report.diagnostics);
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "notes.txt", 0, "not a table (.atx, .pcv, .003, each possibly .gz)"));
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "old", 0, "a directory"));
  for (const antdb::Diagnostic& d : report.diagnostics) {
    EXPECT_EQ(d.severity, antdb::Severity::kWarning) << d.file << ": " << d.message;
  }
}

// A file the catalogue names is its table, whatever its name, and so not
// named as a file left unread.
TEST(DatabaseFolder, CatalogueTableOfAnyNameIsReadNotNamed) {
  ScratchDirectory dir;
  dir.Write("calibrations.txt", Ngs());
  dir.Write("antennas.toml", "[[table]]\nfile = \"calibrations.txt\"\nname = \"NGS\"\n");
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  ASSERT_EQ(antdb::TableCount(), 1);
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(report.diagnostics.empty()) << Describe(report.diagnostics);
}

// gzip members one after another are one file, as gzip itself reads them.
TEST(GzipTable, SeveralMembersAreReadInTurn) {
  const std::string text = Atx();
  const size_t half = text.find("START OF ANTENNA", text.size() / 2);
  ASSERT_NE(half, std::string::npos);
  ScratchDirectory dir;
  const fs::path whole = dir.Write("whole.atx", text);
  const fs::path joined = dir.Write("joined.atx.gz", Gzip(text.substr(0, half)) + Gzip(text.substr(half)));
  ASSERT_EQ(PcvOpen(whole.string().c_str()), 0);
  const antdb::PhaseModel plain = ModelOf("TSTLOWZEN       NONE");
  ASSERT_EQ(PcvOpen(joined.string().c_str()), 0);
  ExpectSameModel(ModelOf("TSTLOWZEN       NONE"), plain);
}

// A damaged gzip file is refused with a diagnostic (an error), and the
// folder's other tables still open.
struct DamagedCase {
  const char* label;
  std::string (*damage)(const std::string& gzip);
  const char* words;
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.label; }

class DamagedGzip : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedGzip, IsRefusedAndTheRestOpens) {
  ScratchDirectory dir;
  dir.Write("good.pcv", Ngs());
  const fs::path bad = dir.Write("bad.atx.gz", GetParam().damage(Gzip(Atx())));
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  EXPECT_EQ(antdb::TableCount(), 1);
  EXPECT_FALSE(Find("RINEX", "TSTAZI          TSTR"));
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  ASSERT_EQ(CountFor(report.diagnostics, bad), 1) << Describe(report.diagnostics);
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "bad.atx.gz", 0, GetParam().words)) << Describe(report.diagnostics);
  EXPECT_EQ(report.diagnostics[0].severity, antdb::Severity::kError);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedGzip,
    testing::Values(
        DamagedCase{"Truncated", [](const std::string& gz) { return gz.substr(0, gz.size() / 2); },
                    "the compressed data ends early (truncated file)"},
        DamagedCase{"WithoutItsTrailer", [](const std::string& gz) { return gz.substr(0, gz.size() - 4); },
                    "truncated file"},
        DamagedCase{"Corrupt",
                    [](const std::string& gz) {
                      std::string damaged = gz;
                      for (size_t at = 20; at < 40; ++at) damaged[at] = static_cast<char>(~damaged[at]);
                      return damaged;
                    },
                    "corrupt compressed data"}),
    [](const testing::TestParamInfo<DamagedCase>& c) { return std::string(c.param.label); });

// Bytes after the last member that are no member are left alone with a
// warning; the table is read.
TEST(GzipTable, TrailingBytesAreIgnoredWithAWarning) {
  ScratchDirectory dir;
  const fs::path path = dir.Write("t.atx.gz", Gzip(Atx()) + std::string(12, '\0'));
  ASSERT_EQ(PcvOpen(path.string().c_str()), 0);
  EXPECT_TRUE(Find("RINEX", "TSTAZI          TSTR"));
  const antdb::CheckReport report = antdb::CheckDatabase(path.string().c_str());
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "t.atx.gz", 0, "12 bytes after the compressed data"))
      << Describe(report.diagnostics);
}

// A file that is no calibration table is refused as what its content shows,
// whatever its name, and not read line by line as an NGS table without
// header.
struct OtherFileCase {
  const char* label;
  const char* fileName;
  std::string text;
  const char* message;
};
void PrintTo(const OtherFileCase& c, std::ostream* out) { *out << c.label; }

class OtherFile : public testing::TestWithParam<OtherFileCase> {};

TEST_P(OtherFile, IsRefusedAsWhatItIs) {
  const ScratchDirectory scratch;
  const fs::path file = scratch.Write(GetParam().fileName, GetParam().text);
  const antdb::CheckReport report = antdb::CheckDatabase(file.string().c_str());
  EXPECT_FALSE(report.opens);
  ASSERT_FALSE(report.diagnostics.empty());
  EXPECT_EQ(report.diagnostics[0].message, GetParam().message) << Describe(report.diagnostics);
  // That alone, and that the database has nothing else: no line of it is
  // reported as a malformed table entry.
  ASSERT_EQ(report.diagnostics.size(), 2u) << Describe(report.diagnostics);
  EXPECT_EQ(report.diagnostics[1].message.rfind("nothing usable", 0), 0u) << Describe(report.diagnostics);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OtherFile,
    testing::Values(
        OtherFileCase{"EmptyPcv", "empty.pcv", "",
                      "the file is empty: not an antenna calibration table (ANTEX or NGS)"},
        OtherFileCase{"EmptyAtx", "empty.atx", "",
                      "the file is empty: not an antenna calibration table (ANTEX or NGS)"},
        OtherFileCase{"Sinex", "igs.snx",
                      "%=SNX 2.02 IGS 24:001:00000 IGS 24:001:00000 24:001:86399 P 00000 0\n"
                      "+SITE/ANTENNA\n ALGO  A    1 P 00:000:00000 00:000:00000 AOAD/M_T        JPLA 0000\n"
                      "-SITE/ANTENNA\n%ENDSNX\n",
                      "a SINEX file, not an antenna calibration table (ANTEX or NGS)"},
        OtherFileCase{"SinexNamedPcv", "sites.pcv", "%=SNX 2.02 IGS 24:001:00000\n%ENDSNX\n",
                      "a SINEX file, not an antenna calibration table (ANTEX or NGS)"},
        OtherFileCase{"Rinex", "site.atx",
                      "     3.04           OBSERVATION DATA    M                   RINEX VERSION / TYPE\n",
                      "a RINEX file, not an antenna calibration table (ANTEX or NGS)"}),
    [](const testing::TestParamInfo<OtherFileCase>& c) { return std::string(c.param.label); });

}  // namespace
}  // namespace antdb_test
