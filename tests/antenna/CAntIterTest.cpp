/*
 * Tests the iterator that a host uses to walk the library's antennas. Its constructor asks the
 * library for one record after another until the end is reported, and holds one counted reference
 * to a cached antenna for each delivery. Current, Next and Reset then move only over that
 * collected list, and Release gives the references back together with the iterator. The tests
 * prime the fake library first, because a record delivered after construction would not be seen,
 * and the fixture checks that no cached antenna outlives its test.
 */
#include "antenna/CAntIter.h"

#include <climits>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "antenna/AntennaCache.h"
#include "binding/PcvOperations.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/CacheState.h"
#include "tests/antenna/FailingAllocator.h"
#include "tests/antenna/LibraryEnumeration.h"
#include "tests/fake/FakeLibrary.h"

namespace hostview {

// Calls through a declaration of NyAntIter written independently of the
// project's headers: the five operations in the order the host expects.
// No class implements it: it is declared outside the unnamed namespace and
// this file is compiled without devirtualisation (see CMakeLists.txt), or
// the optimiser would treat every call through it as unreachable.
struct IterSlots {
  virtual void* Query(int interfaceId) = 0;
  virtual int Release() = 0;
  virtual void* Current() = 0;
  virtual int Next() = 0;
  virtual void Reset() = 0;

 protected:
  // Not virtual, so it adds no entry to the table of operations, and protected, so nobody can
  // delete an object through this declaration.
  ~IterSlots() = default;
};

}  // namespace hostview

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;
using testsupport::CacheEntry;
using testsupport::DeliverRecords;
using testsupport::LiveCacheEntries;

class CAntIterTest : public testing::Test {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
  void TearDown() override { EXPECT_EQ(LiveCacheEntries(), "") << "a reference was not given back"; }

  static void DeliverThree() {
    DeliverRecords({MakeRecord("ANT A", "", 11), MakeRecord("ANT B", "", 12), MakeRecord("ANT C", "", 13)});
  }
};

TEST_F(CAntIterTest, AnEmptyNameEnumeratesWithoutANamingSystem) {
  DeliverThree();
  NyAntIter* iterator = new CAntIter("");
  // The constructor has already made these calls; no method of the iterator has been used yet.
  const auto calls = FakeLibrary::Instance().CallsOf(pcvlib::kOrdNextAntenna);
  ASSERT_EQ(calls.size(), 4u);  // three records and the end
  for (const auto& call : calls) EXPECT_FALSE(call.text.has_value());
  iterator->Release();
}

TEST_F(CAntIterTest, ANameIsPassedAndTheCursorIsLeftToTheLibrary) {
  DeliverThree();
  NyAntIter* iterator = new CAntIter("RINEX");
  const auto calls = FakeLibrary::Instance().CallsOf(pcvlib::kOrdNextAntenna);
  ASSERT_EQ(calls.size(), 4u);
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].text, std::string("RINEX")) << "call " << i;
    // The cursor reads 0, 1, 2 and 3 on entry, so the iterator has to hand back the value the
    // library left and must not step it itself.
    EXPECT_EQ(calls[i].integer, static_cast<int64_t>(i)) << "cursor on entry of call " << i;
  }
  iterator->Release();
}

TEST_F(CAntIterTest, ANameOfTheBufferSizeOrMoreIsCut) {
  const std::string longName(3000, 'N');
  NyAntIter* iterator = new CAntIter(longName.c_str());
  const auto calls = FakeLibrary::Instance().CallsOf(pcvlib::kOrdNextAntenna);
  ASSERT_EQ(calls.size(), 1u);
  // One byte of the name buffer is kept for the terminating NUL.
  EXPECT_EQ(calls[0].text, std::string(CAntIter::kNameSize - 1, 'N'));
  iterator->Release();
}

TEST_F(CAntIterTest, ALibraryThatDeliversNothingGivesAnEmptyIterator) {
  NyAntIter* iterator = new CAntIter("Survey");
  EXPECT_EQ(iterator->Current(), nullptr);
  EXPECT_EQ(iterator->Next(), 0);
  EXPECT_EQ(iterator->Current(), nullptr);
  iterator->Reset();
  EXPECT_EQ(iterator->Current(), nullptr);
  EXPECT_EQ(iterator->Release(), 0);
}

TEST_F(CAntIterTest, WalksThreeAntennasInDeliveryOrder) {
  DeliverThree();
  NyAntIter* iterator = new CAntIter("RINEX");
  NyAntenna* first = iterator->Current();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(iterator->Current(), first) << "Current does not move";
  EXPECT_EQ(first, CacheEntry(11));
  // Next returns the number of antennas collected, not the position, so it gives 3 on each move
  // and also at the end.
  EXPECT_EQ(iterator->Next(), 3);
  EXPECT_EQ(iterator->Current(), CacheEntry(12));
  EXPECT_EQ(iterator->Next(), 3);
  EXPECT_EQ(iterator->Current(), CacheEntry(13));
  EXPECT_EQ(iterator->Next(), 3);
  EXPECT_EQ(iterator->Current(), nullptr);
  EXPECT_EQ(iterator->Next(), 3) << "at the end Next changes nothing";
  EXPECT_EQ(iterator->Current(), nullptr);
  iterator->Reset();
  EXPECT_EQ(iterator->Current(), first) << "Reset yields the same first object";
  EXPECT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdNextAntenna), 4) << "no new collection";
  // Current lends its pointer without adding a reference: after all these calls the count is still
  // the iterator's own 1, so a caller must not release what it gets.
  for (int number : {11, 12, 13}) EXPECT_EQ(CAntennaProbe::RefCount(CacheEntry(number)), 1);
  EXPECT_EQ(iterator->Release(), 0);
}

TEST_F(CAntIterTest, ReleaseDestroysAntennasOnlyTheIteratorHeld) {
  DeliverRecords({MakeRecord("ANT A", "", 21), MakeRecord("ANT B", "", 22)});
  // Taking this reference first puts number 22 in the table, so the iterator shares the object
  // instead of creating it.
  CAntenna* hostHeld = FindOrCreateAntenna(MakeRecord("ANT B", "", 22));
  NyAntIter* iterator = new CAntIter("");
  EXPECT_EQ(CAntennaProbe::RefCount(hostHeld), 2);
  iterator->Release();
  EXPECT_EQ(CacheEntry(21), nullptr) << "the iterator's only reference went with it";
  EXPECT_EQ(CacheEntry(22), hostHeld);
  EXPECT_EQ(CAntennaProbe::RefCount(hostHeld), 1);
  EXPECT_EQ(hostHeld->Release(), 0);
}

TEST_F(CAntIterTest, TwoDeliveriesOfOneAntennaHoldTwoReferences) {
  DeliverRecords({MakeRecord("ANT A", "", 31), MakeRecord("ANT A", "", 31)});
  NyAntIter* iterator = new CAntIter("");
  EXPECT_EQ(iterator->Next(), 2);
  EXPECT_EQ(iterator->Current(), CacheEntry(31));
  // Repeated deliveries are not merged. Both positions hold the same object with a reference each,
  // and Release has to give back both or the fixture finds entry 31 still live.
  EXPECT_EQ(CAntennaProbe::RefCount(CacheEntry(31)), 2);
  iterator->Release();
}

TEST_F(CAntIterTest, QueryReturnsNullForEveryId) {
  NyAntIter* iterator = new CAntIter("");
  for (int id : std::initializer_list<int>{0, 1, kNyRegistrarId, kNyAntennaFactoryId, kNySystemId, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(iterator->Query(id), nullptr) << "id " << id;
  }
  iterator->Release();
}

// Each allocation that creation makes fails in turn: the antenna objects, the
// table's growth and the bag's storage. Whichever fails, the failure leaves
// the constructor and every reference taken so far is back.
TEST_F(CAntIterTest, OutOfMemoryDuringCreationGivesBackEveryReference) {
  if (!testsupport::AllocationFailuresCanBeInjected()) {
    GTEST_SKIP() << "the allocator is replaced (valgrind): no allocation can be made to fail";
  }
  std::vector<AntennaRecord> records;
  // The numbers run from 40 to 89 and each occurs four times, so later deliveries take the path
  // that finds an existing entry as well as the one that creates it.
  for (int i = 0; i < 200; ++i) records.push_back(MakeRecord("ANT", "", 40 + i % 50));
  DeliverRecords(records);
  CAntenna* hostHeld = FindOrCreateAntenna(MakeRecord("ANT", "", 45));
  bool completed = false;
  // Each pass lets one more allocation succeed. The first pass that completes shows that creation
  // needs fewer than nth allocations, and the bound of 1000 stops the loop if that does not
  // happen.
  for (int nth = 1; !completed && nth < 1000; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " fails");
    NyAntIter* iterator = nullptr;
    bool threw = false;
    {
      // The injected failure is confined to this block, because the later checks build strings and
      // must be able to allocate.
      testsupport::AllocationFailure failure(nth);
      try {
        iterator = new CAntIter("");
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      // This holds in both directions: an injected failure may not be swallowed, and no bad_alloc
      // may appear without one.
      EXPECT_EQ(threw, failure.Fired());
    }
    if (threw) {
      EXPECT_EQ(CAntennaProbe::RefCount(hostHeld), 1);
      EXPECT_EQ(LiveCacheEntries(), "45 ");
    } else {
      completed = true;
      // Number 45 is delivered at i = 5, 55, 105 and 155, which adds four references to the one
      // held here.
      EXPECT_EQ(CAntennaProbe::RefCount(hostHeld), 1 + 4) << "200 deliveries over 50 numbers";
      iterator->Release();
    }
  }
  EXPECT_TRUE(completed);
  hostHeld->Release();
}

// Calls through the independent declaration; the object is not of that
// type, which is the point, so the sanitizer's type check is off here.
__attribute__((no_sanitize("vptr"))) void CallEverySlot(hostview::IterSlots* slots) {
  EXPECT_EQ(slots->Query(kNyAntennaFactoryId), nullptr);
  // The cast to NyAntenna comes before the one to void, because the slot hands out the interface's
  // address, which need not equal that of the whole CAntenna.
  EXPECT_EQ(slots->Current(), static_cast<void*>(static_cast<NyAntenna*>(CacheEntry(51))));
  EXPECT_EQ(slots->Next(), 2);
  EXPECT_EQ(slots->Current(), static_cast<void*>(static_cast<NyAntenna*>(CacheEntry(52))));
  slots->Reset();
  EXPECT_EQ(slots->Current(), static_cast<void*>(static_cast<NyAntenna*>(CacheEntry(51))));
  // This gives back the last reference, so neither this pointer nor the caller's may be used
  // afterwards.
  EXPECT_EQ(slots->Release(), 0);
}

TEST_F(CAntIterTest, InterfaceOrderMatchesTheHostsDeclaration) {
  DeliverRecords({MakeRecord("ANT A", "", 51), MakeRecord("ANT B", "", 52)});
  NyAntIter* iterator = new CAntIter("");
  CallEverySlot(reinterpret_cast<hostview::IterSlots*>(iterator));
  EXPECT_EQ(CacheEntry(51), nullptr) << "Release destroyed the iterator and its references";
}

}  // namespace
