/*
 * Exercises the CBag container with pointer elements: adding, indexing, removal at both ends,
 * resizing, emptying and destruction. Each test fills its own local bag after the fixture has
 * reset the fake library, then compares the stored pointers and both size getters with what it
 * expects. The last test stores a cached antenna instead, so that its reference count and cache
 * entry show whether the bag affects what it points to.
 */
#include "antenna/CBag.h"

#include <gtest/gtest.h>

#include <ostream>

#include "antenna/AntennaCache.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/CacheState.h"
#include "tests/fake/FakeLibrary.h"

namespace {

// Only the distinct addresses matter; the values are never read.
int p = 1, q = 2, r = 3;

class CBagTest : public testing::Test {
 protected:
  void SetUp() override { pcvfake::FakeLibrary::Instance().Reset(); }

  // Every operation keeps GetCount and GetSize in agreement.
  static void ExpectCount(const CBag<int*>& bag, int count) {
    EXPECT_EQ(bag.GetCount(), count);
    EXPECT_EQ(bag.GetSize(), count);
  }
};

TEST_F(CBagTest, AddReturnsTheNewIndexAndCounts) {
  CBag<int*> bag;
  ExpectCount(bag, 0);
  EXPECT_EQ(bag.Add(&p), 0);
  EXPECT_EQ(bag.Add(&q), 1);
  EXPECT_EQ(bag.Add(&r), 2);
  ExpectCount(bag, 3);
}

TEST_F(CBagTest, IndicesCountFromTheFrontAcrossRemovalsAtBothEnds) {
  CBag<int*> bag;
  bag.Add(&p);
  bag.Add(&q);
  bag.Add(&r);
  EXPECT_EQ(bag.ElementAt(0), &p);
  EXPECT_EQ(bag.ElementAt(1), &q);
  EXPECT_EQ(bag.ElementAt(2), &r);
  bag.RemoveHead();
  ExpectCount(bag, 2);
  EXPECT_EQ(bag.ElementAt(0), &q);
  EXPECT_EQ(bag.ElementAt(1), &r);
  bag.RemoveTail();
  ExpectCount(bag, 1);
  EXPECT_EQ(bag.GetAt(0), &q);
}

TEST_F(CBagTest, ElementAtAndGetAtAreTheSameElement) {
  CBag<int*> bag;
  bag.Add(&p);
  // Comparing addresses requires both accessors to return a reference to the stored slot, not a
  // copy.
  EXPECT_EQ(&bag.ElementAt(0), &bag.GetAt(0));
  bag.ElementAt(0) = &r;
  EXPECT_EQ(bag.GetAt(0), &r);
}

struct SetSizeCase {
  const char* name;
  int before;
  int count;
};

// Names the case in test listings.
void PrintTo(const SetSizeCase& c, std::ostream* out) { *out << c.name; }

class CBagSetSizeTest : public CBagTest, public testing::WithParamInterface<SetSizeCase> {};

TEST_P(CBagSetSizeTest, KeepsTheFrontAndFillsTheBack) {
  // Left uninitialized because only addresses are used; a case's before must not exceed 8.
  int values[8];
  CBag<int*> bag;
  for (int i = 0; i < GetParam().before; ++i) bag.Add(&values[i]);
  bag.SetSize(GetParam().count, nullptr);
  ExpectCount(bag, GetParam().count);
  for (int i = 0; i < GetParam().count; ++i) {
    // For grow_2_to_5, indices 0 and 1 keep their pointers and 2 to 4 hold the null fill value.
    EXPECT_EQ(bag.ElementAt(i), i < GetParam().before ? &values[i] : nullptr) << "index " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CBagSetSizeTest,
                         testing::Values(SetSizeCase{"grow_2_to_5", 2, 5},
                                         SetSizeCase{"shrink_3_to_1", 3, 1},
                                         SetSizeCase{"same_count", 3, 3},
                                         SetSizeCase{"empty_to_0", 0, 0},
                                         SetSizeCase{"shrink_to_0", 4, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CBagTest, RemoveAllEmptiesAndTheBagFillsAgain) {
  CBag<int*> bag;
  bag.RemoveAll();
  ExpectCount(bag, 0);
  bag.Add(&p);
  bag.Add(&q);
  bag.RemoveAll();
  ExpectCount(bag, 0);
  EXPECT_EQ(bag.Add(&r), 0);
  EXPECT_EQ(bag.ElementAt(0), &r);
}

TEST_F(CBagTest, DestroyingABagLeavesItsTargetsAlone) {
  CAntenna* antenna = FindOrCreateAntenna(pcvfake::MakeRecord("BAG ANT", "", 3));
  {
    // The inner scope destroys the bag before the checks. Adding the antenna twice must still
    // leave its count at 1.
    CBag<NyAntenna*> bag;
    bag.Add(antenna);
    bag.Add(antenna);
  }
  EXPECT_EQ(CAntennaProbe::RefCount(antenna), 1);
  EXPECT_EQ(testsupport::CacheEntry(3), antenna);
  // Gives back the only reference, after which the cache must hold no live entry.
  EXPECT_EQ(antenna->Release(), 0);
  EXPECT_EQ(testsupport::LiveCacheEntries(), "");
}

}  // namespace
