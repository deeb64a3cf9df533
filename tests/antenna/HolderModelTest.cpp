// A long random sequence of lookups, iterator creations, walks and releases,
// checked after every step against a simple model of who holds what: for each
// antenna number the references that the test (standing for the host) and its
// iterators hold. The cache entry must be live exactly while the model holds
// the number, with the model's count; under AddressSanitizer a use of a
// destroyed object or a leak fails the run.
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "antenna/AntennaCache.h"
#include "antenna/CAntIter.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/CacheState.h"
#include "tests/antenna/LibraryEnumeration.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::MakeRecord;
using testsupport::CacheEntry;

constexpr int kNumbers = 12;  // antenna numbers 0..11, plus uncached -1
constexpr int kSteps = 20000;

// An iterator on which the test still owns one reference, with the content that the model expects
// of it.
struct HeldIterator {
  NyAntIter* iterator;
  std::vector<int> numbers;  // collected, in order
  // Index in numbers of the antenna that the next Current() must show; it stops at numbers.size(),
  // where null is expected.
  size_t position;
};

// Each operation makes the real call and books the same change in held, so that Check can compare
// the two. A failed ASSERT leaves only the helper it stands in, so the test itself has to look at
// the failure flags.
class HolderModel {
 public:
  explicit HolderModel(uint32_t seed) : random(seed) {}

  // Two of the seven outcomes are LookUp, so plain lookups come up twice as often as each other
  // operation.
  void Step() {
    switch (Pick(7)) {
      case 0:
      case 1: LookUp(); break;
      case 2: LookUpByNumber(); break;
      case 3: ReleaseAntenna(); break;
      case 4: CreateIterator(); break;
      case 5: WalkIterator(); break;
      case 6: ReleaseIterator(); break;
    }
    Check();
  }

  void ReleaseEverything() {
    while (!antennas.empty()) ReleaseAntenna();
    while (!iterators.empty()) ReleaseIterator();
    Check();
  }

 private:
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

  // Number -1 is uncached and has no count to keep.
  void Hold(int number, int references) {
    if (number >= 0) held[number] += references;
  }

  // Pick(13) - 1 covers -1 to 11. The entry is read before the call, because afterwards it could
  // not show whether the object already existed.
  void LookUp() {
    const int number = Pick(kNumbers + 1) - 1;
    CAntenna* before = CacheEntry(number);
    CAntenna* antenna = FindOrCreateAntenna(MakeRecord("ANT", "", number));
    ASSERT_NE(antenna, nullptr);
    if (number >= 0 && before != nullptr) {
      EXPECT_EQ(antenna, before) << "one live object per number";
    }
    if (number < 0) {
      EXPECT_EQ(CAntennaProbe::RefCount(antenna), 1) << "an uncached object of its own";
    }
    antennas.push_back({antenna, number});
    Hold(number, 1);
  }

  void LookUpByNumber() {
    const int number = Pick(kNumbers + 2) - 1;  // also one beyond the numbers in use
    CAntenna* antenna = FindAntennaByNumber(number);
    // Number 12 is never booked, so it must not be found. The sign is tested first so that held
    // gets no key of -1.
    const bool live = number >= 0 && held[number] > 0;
    ASSERT_EQ(antenna != nullptr, live) << "number " << number;
    if (antenna == nullptr) return;
    antennas.push_back({antenna, number});
    Hold(number, 1);
  }

  void ReleaseAntenna() {
    if (antennas.empty()) return;
    const size_t index = static_cast<size_t>(Pick(static_cast<int>(antennas.size())));
    // A copy, so that both values outlive the erase.
    const auto [antenna, number] = antennas[index];
    antennas.erase(antennas.begin() + static_cast<long>(index));
    // Taken before the booking: with three references held, Release must return 2. An uncached
    // object has a single reference and must return 0.
    const int expectedLeft = number >= 0 ? held[number] - 1 : 0;
    EXPECT_EQ(antenna->Release(), expectedLeft);
    Hold(number, -1);
  }

  // Collects up to five antennas. A number picked twice counts as two references, one for each
  // record, and they must be held by the time the constructor returns, since Check runs right
  // after this step.
  void CreateIterator() {
    std::vector<int> numbers;
    std::vector<AntennaRecord> records;
    const int count = Pick(6);
    for (int i = 0; i < count; ++i) {
      numbers.push_back(Pick(kNumbers));
      records.push_back(MakeRecord("ANT", "", numbers.back()));
    }
    testsupport::DeliverRecords(records);
    iterators.push_back({new CAntIter(""), numbers, 0});
    for (int number : numbers) Hold(number, 1);
  }

  // There is no booking here: Current(), Next() and Reset() must leave every count as it was, or
  // the Check after this step fails.
  void WalkIterator() {
    if (iterators.empty()) return;
    HeldIterator& walked = iterators[static_cast<size_t>(Pick(static_cast<int>(iterators.size())))];
    if (Pick(4) == 0) {
      walked.iterator->Reset();
      walked.position = 0;
    }
    NyAntenna* current = walked.iterator->Current();
    if (walked.position < walked.numbers.size()) {
      EXPECT_EQ(current, CacheEntry(walked.numbers[walked.position]));
      ++walked.position;
    } else {
      EXPECT_EQ(current, nullptr);
    }
    // The result must be the size of the whole collection at every position, also past the end.
    EXPECT_EQ(walked.iterator->Next(), static_cast<int>(walked.numbers.size()));
  }

  void ReleaseIterator() {
    if (iterators.empty()) return;
    const size_t index = static_cast<size_t>(Pick(static_cast<int>(iterators.size())));
    HeldIterator released = iterators[index];
    iterators.erase(iterators.begin() + static_cast<long>(index));
    // The test holds the iterator's one reference, so this release must be the last; the
    // references on its antennas, duplicates included, must go with it.
    EXPECT_EQ(released.iterator->Release(), 0);
    for (int number : released.numbers) Hold(number, -1);
  }

  // Works in both directions: a number without references must have no entry, and one with
  // references must have an entry with exactly that count.
  void Check() {
    for (int number = 0; number < kNumbers; ++number) {
      CAntenna* entry = CacheEntry(number);
      ASSERT_EQ(entry != nullptr, held[number] > 0) << "number " << number;
      if (entry != nullptr) {
        EXPECT_EQ(CAntennaProbe::RefCount(entry), held[number]) << "number " << number;
      }
    }
  }

  struct HeldAntenna {
    CAntenna* antenna;
    int number;
  };

  std::mt19937 random;
  std::map<int, int> held;  // number -> references held by the test and its iterators
  std::vector<HeldAntenna> antennas;
  std::vector<HeldIterator> iterators;
};

TEST(HolderModelTest, RandomSequenceKeepsTheCacheAndTheReferencesInStep) {
  pcvfake::FakeLibrary::Instance().Reset();
  const uint32_t seed = static_cast<uint32_t>(testing::UnitTest::GetInstance()->random_seed());
  SCOPED_TRACE("seed " + std::to_string(seed) + " (--gtest_random_seed)");
  HolderModel model(seed);
  for (int step = 0; step < kSteps; ++step) {
    model.Step();
    // Model and cache have parted at this point, so later steps would only add failures that
    // follow from the first.
    if (HasFatalFailure() || HasNonfatalFailure()) {
      ADD_FAILURE() << "first failure at step " << step;
      break;
    }
  }
  model.ReleaseEverything();
  EXPECT_EQ(testsupport::LiveCacheEntries(), "");
}

}  // namespace
