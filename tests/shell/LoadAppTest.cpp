// LoadApp's exchange with the host, through the recording host (the host
// library's root, settings and registrar with a record of the exchange) and
// the recording fake of the database library.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "antenna/PhaseCenterTitle.h"
#include "factory/CAntennaFac.h"
#include "host/ResourceStrings.h"
#include "binding/PcvOperations.h"
#include "shell/OpenDatabase.h"
#include "tests/factory/CAntennaFacProbe.h"
#include "tests/fake/FakeLibrary.h"
#include "tests/support/RecordingHostRoot.h"
#include "tests/support/ScratchDirectory.h"

// Runs LoadApp against a recording host root and a fake database library, then reads both records
// to see what was asked, opened, registered and released. The expected path is fixed: LoadApp
// queries the registrar, stores the root in the factory, queries the system for the database
// location, opens the database and registers the factory last. Results also land in the globals
// g_antennaFactory, DatabasePath and PhaseCenterTitle, which outlive a test, as does the single
// FakeLibrary instance, so the fixtures reset the fake before each test.
extern "C" int LoadApp(NyUnknown* root);

namespace {

using pcvfake::FakeLibrary;

class LoadAppTest : public ::testing::Test {
 protected:
  // Reset also drops an open function that an earlier test replaced with a failing one; without it
  // the next LoadApp would fail too.
  void SetUp() override {
    FakeLibrary::Instance().Reset();
    root.settings.Set(kSettingDatabaseLocation, "/data/antennas");
  }

  FakeLibrary& fake = FakeLibrary::Instance();
  // A fresh root for each test, so its counts of calls, queries and releases cover this test
  // alone.
  testsupport::RecordingHostRoot root;
  // No "AntFac.ini" can be found from here.
  testsupport::ScratchDirectory workDirectory{true};
};

TEST_F(LoadAppTest, SucceedsAndRegistersTheFactoryAfterTheOpen) {
  ASSERT_EQ(LoadApp(&root), 0);

  EXPECT_EQ(root.registrar.registerCalls, 1);
  EXPECT_EQ(root.registrar.lastRegisteredId, kNyAntennaFactoryId);
  // The two casts choose which base address is expected: the NyUnknown reached through
  // NyAntennaFactory, which is the pointer the host gets.
  EXPECT_EQ(root.registrar.Registered(kNyAntennaFactoryId),
            static_cast<NyUnknown*>(static_cast<NyAntennaFactory*>(&g_antennaFactory)));
  // Exactly one open, with the text of the setting, shows that no fallback was tried.
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdOpen), 1);
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdOpen)[0].text, std::string("/data/antennas"));
  EXPECT_EQ(CAntennaFacProbe::StoredRoot(g_antennaFactory), &root);
  EXPECT_STREQ(DatabasePath, "/data/antennas");
  EXPECT_STREQ(PhaseCenterTitle, "Antenna Phase Center");
}

TEST_F(LoadAppTest, RegistersOnlyOnceTheDatabaseIsOpen) {
  // Register must come after PcvOpen: a registrar that looks at the fake's
  // log when it is called sees the open already made.
  class CheckingRegistrar : public testsupport::RecordingRegistrar {
   public:
    int Register(int id, NyUnknown* object) override {
      // The count is taken before the base class records the call, so it holds what had happened
      // when Register was entered.
      opensSeen = FakeLibrary::Instance().CountOf(pcvlib::kOrdOpen);
      return testsupport::RecordingRegistrar::Register(id, object);
    }
    // Starts at -1 to tell a Register that never ran from one that ran before the open, which
    // would give 0.
    int opensSeen = -1;
  };
  class CheckingRoot : public testsupport::RecordingHostRoot {
   public:
    // Hands out the checking registrar in place of the base's own. This branch bypasses the base,
    // so it has to count the query itself.
    NyUnknown* Query(int id) override {
      if (id == kNyRegistrarId) {
        ++queries[id];
        return &checking;
      }
      return testsupport::RecordingHostRoot::Query(id);
    }
    CheckingRegistrar checking;
  } checkingRoot;
  checkingRoot.settings.Set(kSettingDatabaseLocation, "db");

  ASSERT_EQ(LoadApp(&checkingRoot), 0);
  EXPECT_EQ(checkingRoot.checking.opensSeen, 1);
  EXPECT_EQ(checkingRoot.checking.releases, 1);
}

// One row of the failure table: what the host withholds or fails, what
// LoadApp returns, and what it must and must not have touched.
struct FailureCase {
  const char* label;
  bool withholdRegistrar;
  bool withholdSystem;
  bool settingFails;
  bool openFails;
  bool registerFails;
  // The result of a failed Register is not passed on: the RegisterFails row expects 0, while the
  // other rows expect -1.
  int expectedResult;
  // 0 only without a registrar, because LoadApp asks for the registrar first and gives up before
  // the system query.
  int expectedSystemQueries;
  int expectedOpens;
  // True as soon as the registrar was obtained, even if a later step fails.
  bool rootStored;
  // Whether Register was called, not whether it succeeded: the RegisterFails row has true here.
  bool registered;
};

// Names the case in test listings.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

class LoadAppFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
  // With no "AntFac.ini" to find, a failed open is not followed by a second one, which the
  // expected count of opens relies on.
  testsupport::ScratchDirectory workDirectory{true};
};

// Turns the row's flags into the host's and the library's behaviour, calls LoadApp once and
// compares the records with the row. For SettingFails that means result -1, one system query, no
// open, and one release each of registrar and settings.
TEST_P(LoadAppFailureTest, GivesTheResultAndReleasesEveryInterfaceOnce) {
  const FailureCase& c = GetParam();
  FakeLibrary& fake = FakeLibrary::Instance();
  testsupport::RecordingHostRoot root;
  root.settings.Set(kSettingDatabaseLocation, "/nowhere");
  root.Withhold(kNyRegistrarId, c.withholdRegistrar);
  root.Withhold(kNySystemId, c.withholdSystem);
  root.settings.SetFailing(c.settingFails);
  root.registrar.SetRegisterResult(c.registerFails ? -1 : 0);
  if (c.openFails) fake.open = [](const char*) { return -1; };

  EXPECT_EQ(LoadApp(&root), c.expectedResult);

  EXPECT_EQ(root.QueriesOf(kNyRegistrarId), 1);
  EXPECT_EQ(root.QueriesOf(kNySystemId), c.expectedSystemQueries);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdOpen), c.expectedOpens);
  // The registrar and the settings are released once each when they were
  // obtained; the root never.
  EXPECT_EQ(root.registrar.releases, c.withholdRegistrar ? 0 : 1);
  // The settings are obtained only after both queries succeed, and must then be released even when
  // reading the setting fails.
  EXPECT_EQ(root.settings.releases, (c.withholdRegistrar || c.withholdSystem) ? 0 : 1);
  EXPECT_EQ(root.releases, 0);
  EXPECT_EQ(CAntennaFacProbe::StoredRoot(g_antennaFactory) == &root, c.rootStored);
  EXPECT_EQ(root.registrar.registerCalls, c.registered ? 1 : 0);
}

// Each row breaks one step, in the order in which LoadApp reaches them, so the expected counts
// grow from row to row.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadAppFailureTest,
    ::testing::Values(
        FailureCase{"NoRegistrar", true, false, false, false, false, -1, 0, 0, false, false},
        FailureCase{"NoSystem", false, true, false, false, false, -1, 1, 0, true, false},
        FailureCase{"SettingFails", false, false, true, false, false, -1, 1, 0, true, false},
        // The given path and the default both fail and there is no fallback
        // file: one open only.
        FailureCase{"DatabaseDoesNotOpen", false, false, false, true, false, -1, 1, 1, true, false},
        FailureCase{"RegisterFails", false, false, false, false, true, 0, 1, 1, true, true}),
    [](const ::testing::TestParamInfo<FailureCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST_F(LoadAppTest, NoRegistrarLeavesTheDatabaseUntouched) {
  root.Withhold(kNyRegistrarId);
  EXPECT_EQ(LoadApp(&root), -1);
  // Stricter than counting opens: no library function at all may have been called.
  EXPECT_TRUE(fake.Calls().empty());
  EXPECT_EQ(root.settings.getSettingCalls, 0);
}

TEST_F(LoadAppTest, FailedOpenStillStoresTheTitleAndKeepsThePath) {
  ASSERT_EQ(LoadApp(&root), 0);
  ASSERT_STREQ(DatabasePath, "/data/antennas");
  fake.open = [](const char*) { return -1; };
  root.settings.Set(kSettingDatabaseLocation, "/elsewhere");
  // Overwrites the title of the first load, so that finding the default again proves the failed
  // load stored it anew.
  std::strcpy(PhaseCenterTitle, "stale");

  EXPECT_EQ(LoadApp(&root), -1);
  EXPECT_STREQ(PhaseCenterTitle, "Antenna Phase Center");
  EXPECT_STREQ(DatabasePath, "/data/antennas");
}

TEST_F(LoadAppTest, EmptySettingIsPassedAsAnEmptyPathNotANullOne) {
  root.settings.Set(kSettingDatabaseLocation, "");
  ASSERT_EQ(LoadApp(&root), 0);
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdOpen), 1);
  // A null path is logged without a text, which would not equal an empty string.
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdOpen)[0].text, std::string(""));
}

// An open database and a stored root do not stop a second load: it opens again, and the second
// root and path replace the first.
TEST_F(LoadAppTest, RepeatedLoadAppRepeatsTheWholeSequence) {
  testsupport::RecordingHostRoot second;
  second.settings.Set(kSettingDatabaseLocation, "/second");
  ASSERT_EQ(LoadApp(&root), 0);
  ASSERT_EQ(LoadApp(&second), 0);
  EXPECT_EQ(CAntennaFacProbe::StoredRoot(g_antennaFactory), &second);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdOpen), 2);
  EXPECT_STREQ(DatabasePath, "/second");
  EXPECT_EQ(second.registrar.registerCalls, 1);
}

TEST_F(LoadAppTest, TitleComesThroughTheResourceChainWhereAModuleAheadWins) {
  // Answers for the title's id only; null for other ids leaves them to the modules behind it in
  // the chain.
  static NyResourceModule hostModule = {
      "host", [](unsigned id) -> const char* { return id == 19952 ? "Phasenzentrum" : nullptr; },
      nullptr};
  host::JoinAhead(&hostModule);
  const int result = LoadApp(&root);
  // Leaves before the assertions, since a failing ASSERT returns from the test and would keep the
  // module in the chain for later tests.
  host::Leave(&hostModule);

  ASSERT_EQ(result, 0);
  EXPECT_STREQ(PhaseCenterTitle, "Phasenzentrum");
}

TEST_F(LoadAppTest, LongTitleFromTheChainIsCutTo49Bytes) {
  // Static, so that the lambda can use it without a capture; a capturing lambda would not convert
  // to the function pointer the module holds.
  static const std::string longTitle(80, 'T');
  static NyResourceModule hostModule = {
      "host", [](unsigned id) -> const char* { return id == 19952 ? longTitle.c_str() : nullptr; },
      nullptr};
  host::JoinAhead(&hostModule);
  const int result = LoadApp(&root);
  host::Leave(&hostModule);

  ASSERT_EQ(result, 0);
  // Of the 80 bytes the first 49 stay and 31 are dropped.
  EXPECT_EQ(std::string(PhaseCenterTitle), std::string(49, 'T'));
}

}  // namespace
