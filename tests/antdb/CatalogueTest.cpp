// The catalogue: names per naming system, records, methods, attributes,
// numbers and codes, table-only antennas, the unknown external antenna and
// the table list. Fixture: fixtures/catalogue/antennas.toml over the ANTEX
// and NGS fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "AntdbTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

class Catalogue : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(PcvOpen(Fixture("catalogue").c_str()), 0); }
};

std::vector<int> Methods(const AntennaRecord& record) {
  std::vector<int> ids;
  for (int i = 0; i < kMethodListSize && record.methods[i] >= 0 && record.methods[i] <= 9; ++i) {
    ids.push_back(record.methods[i]);
  }
  return ids;
}

TEST_F(Catalogue, RecordCarriesTheNameOfTheRequestedSystem) {
  struct Case {
    const char* system;
    const char* key;
    const char* name;  // nullptr: not found
  } cases[] = {
      {"Survey", "Test one", "Test one"},
      {"Survey", "TSTNGS1         NONE", "Test one"},  // by database name
      {"Velloran", "T-ONE", "T-ONE"},
      {"RINEX", "TSTNGS1         NONE", "TSTNGS1         NONE"},
      {nullptr, "T-ONE", "TSTNGS1         NONE"},       // any name; database name out
      {nullptr, "Custom", "Custom Antenna"},
      {"Survey", "Survey Only TSTAZI", nullptr},    // no Survey name: not in Survey
      {"Velloran", "Survey Only TSTAZI", "AZI"},
      {"RINEX", "Custom Antenna", nullptr},
      {"Survey", "T-ONE", nullptr},                  // another system's name
      {"Nonsense", "Test one", nullptr},
  };
  for (const Case& c : cases) {
    const auto record = Find(c.system, c.key);
    const std::string label = std::string(c.system ? c.system : "(null)") + " / " + c.key;
    if (c.name == nullptr) {
      EXPECT_FALSE(record) << label;
    } else {
      ASSERT_TRUE(record) << label;
      EXPECT_STREQ(record->name, c.name) << label;
    }
  }
}

TEST_F(Catalogue, RecordFieldsAndMethodList) {
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  EXPECT_STREQ(one->longName, "Test antenna one NONE");
  EXPECT_EQ(one->number, 5);
  EXPECT_EQ(one->defaultMethod, 5);
  EXPECT_EQ(Methods(*one), (std::vector<int>{3, 5, 1}));
  EXPECT_EQ(one->methods[3], -1);

  const auto ten = Find("Velloran", "TEN");
  ASSERT_TRUE(ten);
  EXPECT_EQ(Methods(*ten), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

  const auto custom = Find(nullptr, "Custom Antenna");
  ASSERT_TRUE(custom);
  EXPECT_EQ(Methods(*custom), std::vector<int>{0});  // the implicit vertical method
  EXPECT_EQ(custom->defaultMethod, 0);
  EXPECT_STREQ(custom->longName, "Custom Antenna");
}

TEST_F(Catalogue, UnknownExternalAntennaIsInEverySystem) {
  for (const char* system : {"Survey", "RINEX", "Velloran", static_cast<const char*>(nullptr)}) {
    const auto record = Find(system, "Unknown Ext");
    ASSERT_TRUE(record) << (system ? system : "(null)");
    EXPECT_STREQ(record->name, "Unknown Ext");
    EXPECT_STREQ(record->longName, "Unknown External");
    EXPECT_EQ(record->number, 0);
    const std::vector<AntennaRecord> members = Enumerate(system);
    ASSERT_FALSE(members.empty());
    EXPECT_STREQ(members.front().name, "Unknown Ext");
  }
}

TEST_F(Catalogue, EnumerationIsCatalogueOrderThenTableOnlyAntennasNumberedAfterTheCatalogue) {
  std::vector<std::pair<std::string, int>> rinex;
  for (const AntennaRecord& r : Enumerate("RINEX")) rinex.emplace_back(r.name, r.number);
  const std::vector<std::pair<std::string, int>> expected = {
      {"Unknown Ext", 0},           {"TSTNGS1         NONE", 5}, {"TSTAZI          TSTR", 9},
      {"TSTNOAZI        NONE", 21}, {"TSTG01ONLY      NONE", 22}, {"TSTLOWZEN       NONE", 23},
      {"TSTNGS2         NONE", 24}, {"TSTNGS1         RADM", 25},
  };
  EXPECT_EQ(rinex, expected);
  std::vector<std::string> survey;
  for (const AntennaRecord& r : Enumerate("Survey")) survey.push_back(r.name);
  EXPECT_EQ(survey, (std::vector<std::string>{"Unknown Ext", "Test one", "Custom"}));
  EXPECT_EQ(Enumerate(nullptr).size(), 10u);  // four catalogue, five table-only
}

TEST_F(Catalogue, CursorOutsideTheListFails) {
  AntennaRecord record;
  int32_t cursor = -1;
  EXPECT_NE(PcvNextAntenna("RINEX", &cursor, &record), 0);
  cursor = 8;
  EXPECT_NE(PcvNextAntenna("RINEX", &cursor, &record), 0);
  EXPECT_EQ(cursor, 8);
}

TEST_F(Catalogue, NumbersAndCodes) {
  EXPECT_EQ(PcvNumberByCode("T1"), 5);
  EXPECT_EQ(PcvNumberByCode("CU"), 2);
  EXPECT_LT(PcvNumberByCode("ZZ"), 0);
  EXPECT_LT(PcvNumberByCode(""), 0);
  char name[kNumberNameSize];
  ASSERT_EQ(PcvNameByNumber(5, name), 0);
  EXPECT_STREQ(name, "TSTNGS1         NONE");
  ASSERT_EQ(PcvNameByNumber(0, name), 0);
  EXPECT_STREQ(name, "Unknown Ext");
  ASSERT_EQ(PcvNameByNumber(25, name), 0);
  EXPECT_STREQ(name, "TSTNGS1         RADM");
  EXPECT_NE(PcvNameByNumber(3, name), 0);
  EXPECT_NE(PcvNameByNumber(-1, name), 0);
}

TEST_F(Catalogue, TextAttributes) {
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  struct Case {
    int id;
    const char* text;
  } cases[] = {
      {kAttrManufacturer, "Tester"},       {kAttrShortCode, "T1"},
      {kAttrDisplayName, "Test one display"}, {kAttrCalibration, "catalogue calibration"},
      {kAttrRemark, "a remark"},           {kAttrSuffix, "NONE"},
  };
  for (const Case& c : cases) {
    char value[kAttrRemarkSize];
    ASSERT_EQ(PcvGetAttribute(&*one, c.id, value), 0) << "attribute " << c.id;
    EXPECT_STREQ(value, c.text) << "attribute " << c.id;
  }
  // Attribute 20 follows the current table: the NGS table has a source.
  ASSERT_EQ(PcvSelectTable(1), 0);
  char calibration[kAttrTextSize];
  ASSERT_EQ(PcvGetAttribute(&*one, kAttrCalibration, calibration), 0);
  EXPECT_STREQ(calibration, "NGS (  2) 06/10/11");
  // No manufacturer: the empty text and a failure.
  const auto custom = Find(nullptr, "Custom Antenna");
  char manufacturer[kAttrTextSize] = "x";
  EXPECT_NE(PcvGetAttribute(&*custom, kAttrManufacturer, manufacturer), 0);
  EXPECT_STREQ(manufacturer, "");
}

TEST_F(Catalogue, IntegerAttributes) {
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  int16_t value = 0;
  ASSERT_EQ(PcvGetAttribute(&*one, kAttrNumber, &value), 0);
  EXPECT_EQ(value, 5);
  ASSERT_EQ(PcvGetAttribute(&*one, kAttrPhaseCenterMethod, &value), 0);
  EXPECT_EQ(value, 1);
  ASSERT_EQ(PcvGetAttribute(&*one, kAttrFlag, &value), 0);
  EXPECT_EQ(value, 0);  // external = false
  const auto tableOnly = Find("RINEX", "TSTNOAZI        NONE");
  ASSERT_EQ(PcvGetAttribute(&*tableOnly, kAttrFlag, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_NE(PcvGetAttribute(&*one, 4, &value), 0);
  EXPECT_NE(PcvGetAttribute(&*one, 24, &value), 0);
}

// Every attribute id writes inside the buffer its id calls for, whatever the
// text: the bytes after it keep their guard value.
TEST_F(Catalogue, AttributesNeverWritePastTheirBuffer) {
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  const std::pair<int, int> sizes[] = {{2, 44}, {5, 4}, {7, 2}, {9, 2}, {10, 44}, {20, 44}, {21, 260}, {22, 2}, {23, 44}};
  for (const auto& [id, size] : sizes) {
    unsigned char buffer[400];
    std::memset(buffer, 0xA5, sizeof buffer);
    PcvGetAttribute(&*one, id, buffer);
    for (size_t i = static_cast<size_t>(size); i < sizeof buffer; ++i) {
      ASSERT_EQ(buffer[i], 0xA5) << "attribute " << id << " wrote byte " << i;
    }
  }
}

TEST_F(Catalogue, MethodsAndStaleRecords) {
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  MeasurementMethodRecord method{};
  ASSERT_EQ(PcvGetMethod(&*one, 3, &method), 0);
  EXPECT_EQ(method.horizontalRadius, 3.0);
  EXPECT_EQ(method.verticalOffset, 0.5);
  EXPECT_EQ(method.slantOffset, 1.0);
  EXPECT_STREQ(method.title, "Slant to edge");
  EXPECT_NE(PcvGetMethod(&*one, 4, &method), 0);
  EXPECT_NE(PcvGetMethod(&*one, -1, &method), 0);
  // A record whose name is not one of its number's antenna's names is not known.
  AntennaRecord stale = *one;
  std::strcpy(stale.name, "Custom");
  EXPECT_NE(PcvGetMethod(&stale, 3, &method), 0);
  EXPECT_NE(PcvCheckVariation(&stale), 0);
}

TEST_F(Catalogue, TablesInCatalogueOrderAndVariationsFollowTheCurrentTable) {
  PhaseTableEntry entry{};
  ASSERT_EQ(PcvEnumTables(kEnumTablesFirst, &entry), 0);
  EXPECT_STREQ(entry.name, "ANTEX test");
  EXPECT_STREQ(entry.description, "Receiver antennas of the ANTEX fixture");
  EXPECT_EQ(entry.flag, 1);  // from the file's PCV TYPE
  ASSERT_EQ(PcvEnumTables(kEnumTablesNext, &entry), 0);
  EXPECT_STREQ(entry.name, "NGS test");
  EXPECT_EQ(entry.flag, 0);  // the catalogue says absolute = false
  EXPECT_NE(PcvEnumTables(kEnumTablesNext, &entry), 0);
  EXPECT_STREQ(entry.name, "NGS test");  // untouched by the failed call

  char current[kCurrentTableNameSize];
  ASSERT_EQ(PcvGetCurrentTable(current), 0);
  EXPECT_STREQ(current, "ANTEX test");
  const auto one = Find("Survey", "Test one");
  EXPECT_NE(PcvCheckVariation(&*one), 0);  // not in the ANTEX table
  ASSERT_EQ(PcvSelectTable(1), 0);
  ASSERT_EQ(PcvGetCurrentTable(current), 0);
  EXPECT_STREQ(current, "NGS test");
  EXPECT_EQ(PcvCheckVariation(&*one), 0);
  EXPECT_NE(PcvSelectTable(2), 0);
  EXPECT_NE(PcvSelectTable(-1), 0);
  ASSERT_EQ(PcvGetCurrentTable(current), 0);
  EXPECT_STREQ(current, "NGS test");
}

TEST_F(Catalogue, TableListPositionMovesOnlyWithFirstAndNext) {
  PhaseTableEntry entry{};
  ASSERT_EQ(PcvEnumTables(kEnumTablesFirst, &entry), 0);
  EXPECT_NE(PcvEnumTables(kEnumTablesNext + 1, &entry), 0);  // no such selector: the position stays
  ASSERT_EQ(PcvEnumTables(kEnumTablesNext, &entry), 0);
  EXPECT_STREQ(entry.name, "NGS test");
  EXPECT_NE(PcvEnumTables(kEnumTablesNext, &entry), 0);
  EXPECT_NE(PcvEnumTables(kEnumTablesNext, &entry), 0);  // past the end it stays past the end
  ASSERT_EQ(PcvEnumTables(kEnumTablesFirst, &entry), 0);  // until First starts over
  EXPECT_STREQ(entry.name, "ANTEX test");
}

TEST_F(Catalogue, TheOnlyProblemOfTheFixtureIsTheSharedAlias) {
  const antdb::CheckReport report = antdb::CheckDatabase(Fixture("catalogue").c_str());
  EXPECT_TRUE(report.opens);
  // Besides it, the ANTEX table's warnings of what it passes over on purpose.
  ASSERT_EQ(report.diagnostics.size(), 3u) << Describe(report.diagnostics);
  EXPECT_EQ(std::count_if(report.diagnostics.begin(), report.diagnostics.end(),
                          [](const antdb::Diagnostic& d) { return d.severity == antdb::Severity::kError; }),
            1)
      << Describe(report.diagnostics);
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "receivers.atx", 0, "1 individual calibration "));
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "receivers.atx", 0, "1 satellite antenna block "));
  // Reported at the [[antenna]] line of the second antenna that claims it.
  const int line = LineOf(ReadFile(Fixture("catalogue/antennas.toml")), "name = \"Custom Antenna\"") - 1;
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "antennas.toml", line, "\"SHARED\"")) << Describe(report.diagnostics);
}

// The library knows no code page: a text too long for its field keeps the
// bytes that fit, even where that splits a multi-byte character, and the
// cut is reported.
TEST(CatalogueText, TooLongIsCutAfterTheLastByteThatFits) {
  testsupport::ScratchDirectory dir;
  const std::string longName = std::string(41, 'L') + "\xC3\xA9";  // 41 bytes and a two-byte "e acute"
  dir.Write("antennas.toml", "[[antenna]]\nname = \"A\"\nnumber = 1\nlong-name = \"" + longName + "\"\n");
  const antdb::CheckReport report = antdb::CheckDatabase(dir.Path().string().c_str());
  EXPECT_TRUE(HasDiagnostic(report.diagnostics, "antennas.toml", 4, "\"long-name\" is longer than 42 bytes"))
      << Describe(report.diagnostics);
  ASSERT_EQ(PcvOpen(dir.Path().string().c_str()), 0);
  const auto record = Find(nullptr, "A");
  ASSERT_TRUE(record);
  EXPECT_EQ(std::string(record->longName), std::string(41, 'L') + "\xC3");
}

}  // namespace
}  // namespace antdb_test
