// The antenna storage: the memory of destroyed antennas serves the next ones,
// up to its bound, while each object is still built and destroyed at the
// same moments.
#include "antenna/AntennaStorage.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "antenna/AntennaCache.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/containers/CacheState.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;
using testsupport::CacheEntry;

class AntennaStorageTest : public testing::Test {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
};

TEST_F(AntennaStorageTest, ADestroyedAntennasMemoryServesTheNextAntennaBuiltAfresh) {
  CAntenna* first = FindOrCreateAntenna(MakeRecord("FIRST", "", 61));
  const void* block = first;
  const int kept = KeptAntennaBlockCount();
  ASSERT_EQ(first->Release(), 0);
  EXPECT_EQ(KeptAntennaBlockCount(), kept + 1);
  EXPECT_EQ(CacheEntry(61), nullptr) << "destroyed and out of the cache as before";

  CAntenna* second = FindOrCreateAntenna(MakeRecord("SECOND", "", 62));
  EXPECT_EQ(static_cast<const void*>(second), block) << "the last block given back is the next one used";
  EXPECT_EQ(KeptAntennaBlockCount(), kept);
  EXPECT_EQ(CAntennaProbe::RefCount(second), 1);
  EXPECT_STREQ(CAntennaProbe::Record(second).name, "SECOND");
  EXPECT_EQ(CAntennaProbe::Record(second).number, 62);
  EXPECT_EQ(CacheEntry(62), second);
  EXPECT_EQ(second->Release(), 0);
}

TEST_F(AntennaStorageTest, AtMostTheBoundOfBlocksIsKept) {
  std::vector<CAntenna*> antennas;
  for (int i = 0; i < kKeptAntennaBlocks + 8; ++i) {
    antennas.push_back(FindOrCreateAntenna(MakeRecord("MANY", "", 1000 + i)));
  }
  EXPECT_EQ(KeptAntennaBlockCount(), 0) << "every kept block is in use again";
  for (CAntenna* antenna : antennas) EXPECT_EQ(antenna->Release(), 0);
  EXPECT_EQ(KeptAntennaBlockCount(), kKeptAntennaBlocks) << "the rest went back to the heap";
  for (int i = 0; i < kKeptAntennaBlocks + 8; ++i) EXPECT_EQ(CacheEntry(1000 + i), nullptr);
}

// The module's tear-down frees the kept blocks, and a release after it frees
// its block at once. Run in a child process, since the tear-down cannot be
// undone.
TEST(AntennaStorageTearDownTest, TearDownFreesTheKeptBlocksAndKeepsNoLaterOne) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        CAntenna* late = FindOrCreateAntenna(MakeRecord("LATE", "", 72));
        FindOrCreateAntenna(MakeRecord("EARLY", "", 73))->Release();
        const bool oneKept = KeptAntennaBlockCount() >= 1;
        ReleaseKeptAntennaBlocks();
        const bool noneAfterTearDown = KeptAntennaBlockCount() == 0;
        late->Release();
        const bool lateNotKept = KeptAntennaBlockCount() == 0;
        std::exit(oneKept && noneAfterTearDown && lateNotKept ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

#if defined(__SANITIZE_ADDRESS__)
// A kept block is poisoned: reading a destroyed antenna is still a reported
// fault, as it would be for memory given back to the heap.
TEST(AntennaStorageDeathTest, ReadingADestroyedAntennaIsReported) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        CAntenna* antenna = FindOrCreateAntenna(MakeRecord("GONE", "", 81));
        const volatile char* bytes = reinterpret_cast<const volatile char*>(antenna);
        antenna->Release();
        std::exit(bytes[sizeof(void*)] == 0x7f ? 2 : 3);
      },
      "use-after-poison");
}
#endif

}  // namespace
