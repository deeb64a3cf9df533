/*
 * Checks how antennas looked up by number share one counted object, and when the table behind them
 * grows, forgets an entry or is bypassed. The fixture resets the fake library before a test and
 * afterwards requires an empty list of live entries, so a test has to give back each reference it
 * took. The table itself carries over from one test to the next, which is why expected sizes are
 * taken from the current count. The tear-down case stands outside the fixture and does its work in
 * a child process.
 */
#include "antenna/AntennaCache.h"

#include <climits>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/CacheState.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;
using testsupport::CacheEntry;
using testsupport::LiveCacheEntries;

class AntennaCacheTest : public testing::Test {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
  // The text lists the numbers of filled entries, so a failure names the antenna that leaked.
  void TearDown() override { EXPECT_EQ(LiveCacheEntries(), "") << "a reference was not given back"; }

  static std::string NameOf(CAntenna* antenna) {
    char name[kAntennaNameSize];
    antenna->GetText(kTextName, name, sizeof name);
    return name;
  }
};

// The table only grows over the test process's life: the lifecycle is checked
// for a number beyond every entry so far, which is what an empty table sees.
TEST_F(AntennaCacheTest, LifecycleOfOneNumber) {
  const int base = g_antennaCache.GetCount();
  // Skipping seven numbers leaves a gap: with a base of 10 the number is 17, the count becomes 18
  // and entries 10 to 16 stay null.
  const int number = base + 7;

  CAntenna* first = FindOrCreateAntenna(MakeRecord("FIRST", "", number));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_antennaCache.GetCount(), number + 1);
  for (int n = base; n < number; ++n) EXPECT_EQ(CacheEntry(n), nullptr) << "entry " << n;
  EXPECT_EQ(CacheEntry(number), first);
  EXPECT_EQ(CAntennaProbe::RefCount(first), 1);

  CAntenna* second = FindOrCreateAntenna(MakeRecord("SECOND", "", number));
  EXPECT_EQ(second, first);
  EXPECT_EQ(CAntennaProbe::RefCount(first), 2);
  EXPECT_EQ(NameOf(first), "FIRST") << "the object keeps its first record";

  CAntenna* third = FindAntennaByNumber(number);
  EXPECT_EQ(third, first);
  EXPECT_EQ(CAntennaProbe::RefCount(first), 3);
  EXPECT_TRUE(FakeLibrary::Instance().Calls().empty()) << "lookups by number never ask the library";

  // These cover a null entry inside the table, the first index past its end, and values far
  // outside on both sides.
  for (int n : {base + 3, number + 1, number + 1000, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(FindAntennaByNumber(n), nullptr) << "number " << n;
  }

  CAntenna* earlier = FindOrCreateAntenna(MakeRecord("EARLIER", "", base + 2));
  EXPECT_EQ(g_antennaCache.GetCount(), number + 1) << "a smaller number does not grow the table";
  EXPECT_EQ(earlier->Release(), 0);

  // All three lookups returned the same object, so its three references can be given back through
  // one pointer; the entry must last until the third.
  EXPECT_EQ(first->Release(), 2);
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(CacheEntry(number), first);
  EXPECT_EQ(first->Release(), 0);
  EXPECT_EQ(CacheEntry(number), nullptr);
  EXPECT_EQ(g_antennaCache.GetCount(), number + 1) << "the table keeps its size";
  EXPECT_EQ(FindAntennaByNumber(number), nullptr);

  // The address is not compared with the old one, since a destroyed antenna's memory may serve
  // again; the name proves that the object is new.
  CAntenna* renewed = FindOrCreateAntenna(MakeRecord("RENEWED", "", number));
  EXPECT_EQ(NameOf(renewed), "RENEWED") << "a new object from the new record";
  EXPECT_EQ(CAntennaProbe::RefCount(renewed), 1);
  EXPECT_EQ(renewed->Release(), 0);
}

// A number that no entry can hold is served with an object of its own that
// the table never sees.
class UncachedNumberTest : public AntennaCacheTest, public testing::WithParamInterface<int> {};

TEST_P(UncachedNumberTest, GetsAnUncachedObjectAndTheTableStaysAsItWas) {
  const int count = g_antennaCache.GetCount();
  CAntenna* a = FindOrCreateAntenna(MakeRecord("ANT", "", GetParam()));
  CAntenna* b = FindOrCreateAntenna(MakeRecord("ANT", "", GetParam()));
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "nothing to share them through";
  EXPECT_EQ(CAntennaProbe::RefCount(a), 1);
  EXPECT_EQ(g_antennaCache.GetCount(), count);
  EXPECT_EQ(FindAntennaByNumber(GetParam()), nullptr);
  EXPECT_EQ(a->Release(), 0);
  EXPECT_EQ(b->Release(), 0);
  EXPECT_EQ(g_antennaCache.GetCount(), count);
}

// Numbers index the table, so an entry for INT_MAX would need a count of INT_MAX + 1, which an int
// cannot hold.
INSTANTIATE_TEST_SUITE_P(Numbers, UncachedNumberTest, testing::Values(-1, -1000, INT_MIN, INT_MAX),
                         [](const auto& param) {
                           // INT_MIN is singled out before the negation, which would overflow for
                           // it; a test name cannot hold a minus sign, so -1000 becomes
                           // minus_1000.
                           return param.param == INT_MIN   ? std::string("int_min")
                                  : param.param == INT_MAX ? std::string("int_max")
                                                          : "minus_" + std::to_string(-param.param);
                         });

TEST_F(AntennaCacheTest, RemoveAntennaIgnoresNumbersOutsideTheTable) {
  CAntenna* antenna = FindOrCreateAntenna(MakeRecord("ANT", "", 2));
  const int count = g_antennaCache.GetCount();
  for (int n : {-1, count, count + 5, INT_MIN, INT_MAX}) RemoveAntenna(n);
  EXPECT_EQ(g_antennaCache.GetCount(), count);
  EXPECT_EQ(CacheEntry(2), antenna);
  EXPECT_EQ(antenna->Release(), 0);
}

// After the module's tear-down the table is destroyed; a late release must not
// touch it. Run in a child process, since the mark cannot be undone.
TEST(AntennaCacheTearDownTest, AReleaseAfterTearDownLeavesTheTableAlone) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The pointer is only compared after the release, not followed, because the object is already
  // destroyed.
  EXPECT_EXIT(
      {
        CAntenna* antenna = FindOrCreateAntenna(MakeRecord("LATE", "", 4));
        MarkAntennaCacheTornDown();
        const bool released = antenna->Release() == 0;
        // The entry is untouched: RemoveAntenna did nothing.
        std::exit(released && CacheEntry(4) == antenna ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
