// The factory as the host uses it: the plug-in loaded by file name, LoadApp
// with the host's root pointing at a small fixture database, and every
// lookup, iterator and a RINEX header's antenna type resolved through the
// real database library. No test keeps a reference: each checks that what it
// received is the only reference left.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "antfac/NyAntennaFactory.h"
#include "antfac/NyHost.h"
#include "tests/support/StartedPlugin.h"

namespace {

const std::string kPluginPath = ANTFAC_PLUGIN_FILE;
const std::string kFixtureDir = ANTFAC_FACTORY_FIXTURE_DIR;

// The fixture's antennas by number (0 is the library's unknown external
// antenna), and their names per mapped naming system: none (the database
// name), Survey, RINEX, Velloran. Empty: not in that naming system.
enum : int { kUnknownExt = 0, kZephyrNone = 5, kZephyrTzgd = 6, kLeica = 7, kPole = 8 };
const std::map<int, std::vector<std::string>> kNames = {
    {kUnknownExt, {"Unknown Ext", "Unknown Ext", "Unknown Ext", "Unknown Ext"}},
    {kZephyrNone,
     {"TRM55971.00     NONE", "Zephyr Geodetic 2 NONE", "TRM55971.00     NONE", "ZEPH2 NONE"}},
    {kZephyrTzgd,
     {"TRM55971.00     TZGD", "Zephyr Geodetic 2 TZGD", "TRM55971.00     TZGD", "ZEPH2 TZGD"}},
    {kLeica, {"LEIAX1202GG     NONE", "Leica AX1202 GG", "LEIAX1202GG     NONE", "LAX1202"}},
    {kPole, {"POLE ANTENNA", "Pole antenna", "", ""}},
};

struct Releaser {
  void operator()(NyUnknown* object) const { object->Release(); }
};
using IteratorPtr = std::unique_ptr<NyAntIter, Releaser>;

std::string NameOf(NyAntenna* antenna) {
  char name[64];
  antenna->GetText(kTextName, name, sizeof name);
  return name;
}

int NumberOf(NyAntenna* antenna) {
  int number = -1;
  antenna->GetNumberAttribute(&number);
  return number;
}

class FactoryEndToEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plugin.emplace(kPluginPath, kFixtureDir);
    ASSERT_EQ(plugin->Problem(), "");
    factory = plugin->Factory();
  }
  static void TearDownTestSuite() {
    factory = nullptr;
    plugin.reset();
  }

  void SetUp() override { ASSERT_NE(factory, nullptr); }

  // That the host holds no reference on any fixture antenna: a fresh lookup
  // of each gives an object whose one release destroys it.
  static void ExpectNoReferenceLeft() {
    for (const auto& [number, names] : kNames) {
      NyAntenna* antenna = factory->FindByNumber(number, kNamingNone);
      ASSERT_NE(antenna, nullptr) << "antenna " << number;
      EXPECT_EQ(antenna->Release(), 0) << "antenna " << number << " still referenced";
    }
  }

  static std::optional<testsupport::StartedPlugin> plugin;
  static NyAntennaFactory* factory;
};

std::optional<testsupport::StartedPlugin> FactoryEndToEndTest::plugin;
NyAntennaFactory* FactoryEndToEndTest::factory = nullptr;

// ---- Every lookup kind in every naming system ----

enum class Lookup {
  kByName,
  kByAlias,
  kByAliasWithUnderscores,
  kByAliasUnknown,
  kByNameAndSuffix,
  kByNumber,
  kByCode,
};

struct LookupCase {
  const char* label;
  Lookup lookup;
  int expectedNumber;
};

// Names the case in test listings.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.label; }

struct SystemCase {
  const char* label;
  int value;
  int mapped;  // index into kNames' name lists
};

// Names the case in test listings.
void PrintTo(const SystemCase& c, std::ostream* out) { *out << c.label; }

class EveryLookupTest : public FactoryEndToEndTest,
                        public ::testing::WithParamInterface<std::tuple<LookupCase, SystemCase>> {
 protected:
  NyAntenna* Run(Lookup lookup, int namingSystem, int mapped) {
    char code[] = "LXQ";  // shortened to "LX"
    switch (lookup) {
      case Lookup::kByName:
        return factory->FindByName(kNames.at(kZephyrNone)[static_cast<size_t>(mapped)].c_str(),
                                   namingSystem);
      case Lookup::kByAlias: return factory->FindByAlias("TRM55971.00", namingSystem);
      case Lookup::kByAliasWithUnderscores:
        return factory->FindByAlias("TRM_ZEPHYR_2", namingSystem);
      case Lookup::kByAliasUnknown: return factory->FindByAlias("default", namingSystem);
      case Lookup::kByNameAndSuffix:
        return factory->FindByNameAndSuffix("TRM55971.00", "TZGD", namingSystem);
      case Lookup::kByNumber: return factory->FindByNumber(kLeica, namingSystem);
      case Lookup::kByCode: return factory->FindByCode(code, namingSystem);
    }
    return nullptr;
  }
};

TEST_P(EveryLookupTest, FindsTheAntennaUnderItsNameInTheNamingSystem) {
  const auto& [lookup, system] = GetParam();
  NyAntenna* antenna = Run(lookup.lookup, system.value, system.mapped);
  ASSERT_NE(antenna, nullptr);
  EXPECT_EQ(NumberOf(antenna), lookup.expectedNumber);
  EXPECT_EQ(NameOf(antenna),
            kNames.at(lookup.expectedNumber)[static_cast<size_t>(system.mapped)]);
  bool unknown = false;
  antenna->IsUnknown(&unknown);
  EXPECT_EQ(unknown, lookup.expectedNumber == kUnknownExt);
  EXPECT_EQ(antenna->Release(), 0) << "the host's was the only reference";
  ExpectNoReferenceLeft();
}

INSTANTIATE_TEST_SUITE_P(
    All, EveryLookupTest,
    ::testing::Combine(
        ::testing::Values(LookupCase{"FindByName", Lookup::kByName, kZephyrNone},
                          LookupCase{"FindByAlias", Lookup::kByAlias, kZephyrNone},
                          LookupCase{"FindByAliasUnderscores", Lookup::kByAliasWithUnderscores,
                                     kZephyrNone},
                          LookupCase{"FindByAliasUnknown", Lookup::kByAliasUnknown, kUnknownExt},
                          LookupCase{"FindByNameAndSuffix", Lookup::kByNameAndSuffix,
                                     kZephyrTzgd},
                          LookupCase{"FindByNumber", Lookup::kByNumber, kLeica},
                          LookupCase{"FindByCode", Lookup::kByCode, kLeica}),
        ::testing::Values(SystemCase{"None0", 0, 0}, SystemCase{"Survey", 1, 1},
                          SystemCase{"Rinex", 2, 2}, SystemCase{"Velloran", 3, 3},
                          SystemCase{"EmptyEntry4", 4, 0}, SystemCase{"Unmapped9", 9, 0},
                          SystemCase{"IntMin", INT_MIN, 0})),
    [](const ::testing::TestParamInfo<std::tuple<LookupCase, SystemCase>>& row) {
      return std::string(std::get<0>(row.param).label) + "_" + std::get<1>(row.param).label;
    });

TEST_F(FactoryEndToEndTest, AntennaOutsideTheNamingSystemIsNotFound) {
  EXPECT_EQ(factory->FindByName("POLE ANTENNA", kNamingRinex), nullptr);
  EXPECT_EQ(factory->FindByName("NO SUCH ANTENNA", kNamingNone), nullptr);
  EXPECT_EQ(factory->FindByAlias("NO_SUCH_ALIAS", kNamingRinex), nullptr);
  char code[] = "QQ";
  EXPECT_EQ(factory->FindByCode(code, kNamingNone), nullptr);
  EXPECT_EQ(factory->FindByNumber(-1, kNamingNone), nullptr);
  ExpectNoReferenceLeft();
}

TEST_F(FactoryEndToEndTest, LookupsOfOneAntennaShareOneObjectAcrossNamingSystems) {
  NyAntenna* byName = factory->FindByName("ZEPH2 NONE", kNamingVelloran);
  ASSERT_NE(byName, nullptr);
  // Served from the cache: the object keeps the name it was first found by.
  NyAntenna* byNumber = factory->FindByNumber(kZephyrNone, kNamingSurvey);
  EXPECT_EQ(byNumber, byName);
  EXPECT_EQ(NameOf(byNumber), "ZEPH2 NONE");
  EXPECT_EQ(byNumber->Release(), 1);
  EXPECT_EQ(byName->Release(), 0);
  ExpectNoReferenceLeft();
}

// ---- An iterator per naming system ----

struct IteratorCase {
  const char* label;
  int value;
  int mapped;
  std::vector<int> numbers;  // in the library's order
};

// Names the case in test listings.
void PrintTo(const IteratorCase& c, std::ostream* out) { *out << c.label; }

class IteratorTest : public FactoryEndToEndTest,
                     public ::testing::WithParamInterface<IteratorCase> {};

TEST_P(IteratorTest, VisitsTheNamingSystemsAntennasOnce) {
  const IteratorCase& c = GetParam();
  IteratorPtr iterator(factory->CreateIterator(c.value));
  ASSERT_NE(iterator, nullptr);

  std::vector<int> numbers;
  std::vector<std::string> names;
  std::vector<std::string> expectedNames;
  for (NyAntenna* antenna = iterator->Current(); antenna != nullptr; antenna = iterator->Current()) {
    numbers.push_back(NumberOf(antenna));
    names.push_back(NameOf(antenna));
    EXPECT_EQ(iterator->Next(), static_cast<int>(c.numbers.size()));
  }
  for (int number : c.numbers) {
    expectedNames.push_back(kNames.at(number)[static_cast<size_t>(c.mapped)]);
  }
  EXPECT_EQ(numbers, c.numbers);
  EXPECT_EQ(names, expectedNames);

  iterator.reset();
  ExpectNoReferenceLeft();
}

const std::vector<int> kEveryAntenna = {kUnknownExt, kZephyrNone, kZephyrTzgd, kLeica, kPole};
const std::vector<int> kRinexAntennas = {kUnknownExt, kZephyrNone, kZephyrTzgd, kLeica};

INSTANTIATE_TEST_SUITE_P(
    Systems, IteratorTest,
    ::testing::Values(IteratorCase{"None0", 0, 0, kEveryAntenna},
                      IteratorCase{"Survey", 1, 1, kEveryAntenna},
                      IteratorCase{"Rinex", 2, 2, kRinexAntennas},
                      IteratorCase{"Velloran", 3, 3, kRinexAntennas},
                      IteratorCase{"EmptyEntry4", 4, 0, kEveryAntenna},
                      IteratorCase{"Unmapped9", 9, 0, kEveryAntenna}),
    [](const ::testing::TestParamInfo<IteratorCase>& row) {
      return std::string(row.param.label);
    });

// ---- A RINEX header's antenna type ----

// The antenna type of a RINEX observation header: columns 21 to 40 of its
// "ANT # / TYPE" record, whose label stands in columns 61 to 80.
std::string AntennaTypeLineOf(const std::string& path) {
  std::ifstream header(path);
  std::string line;
  while (std::getline(header, line)) {
    if (line.size() >= 72 && line.compare(60, 12, "ANT # / TYPE") == 0) return line;
  }
  return "";
}

TEST_F(FactoryEndToEndTest, RinexHeaderAntennaTypeResolvesByAliasInRinex) {
  const std::string line = AntennaTypeLineOf(kFixtureDir + "/header.rnx");
  ASSERT_FALSE(line.empty());
  // The type is handed over as the header has it, from column 21 on: the
  // rule reads its first 20 bytes and trims them.
  NyAntenna* antenna = factory->FindByAlias(line.c_str() + 20, kNamingRinex);
  ASSERT_NE(antenna, nullptr);
  EXPECT_EQ(NameOf(antenna), "TRM55971.00     NONE");
  EXPECT_EQ(NumberOf(antenna), kZephyrNone);
  char suffix[16];
  EXPECT_EQ(antenna->GetText(kTextSuffix, suffix, sizeof suffix), 0);
  EXPECT_STREQ(suffix, "NONE");
  EXPECT_EQ(antenna->Release(), 0);
  ExpectNoReferenceLeft();
}

}  // namespace
