#include "antenna/GridArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AddressSanitizer.h"
#include "tests/antenna/FailingAllocator.h"

namespace {

struct Held {
  unsigned char* block;
  std::size_t bytes;
  unsigned char fill;
};

// Each block filled with a byte of its own, so that an overlap shows.
Held AllocateFilled(std::size_t bytes, unsigned char fill) {
  auto* block = static_cast<unsigned char*>(AllocateGridBlock(bytes));
  if (block != nullptr) std::memset(block, fill, bytes);
  return Held{block, bytes, fill};
}

bool KeepsItsFill(const Held& held) {
  return std::all_of(held.block, held.block + held.bytes, [&](unsigned char b) { return b == held.fill; });
}

// Sizes of real grids (a NOAZI grid of 19 nodes, a 5-degree grid of 19 x 73,
// a 1-degree grid of 91 x 361) and a tiny one; far more than one chunk of
// 2 MiB in all, and one block above a quarter of a chunk.
TEST(GridArenaTest, BlocksKeepTheirBytesAcrossChunksAndGoBackInAnyOrder) {
  const std::size_t sizes[] = {152, 11096, 8, 262808, 1 << 20};
  std::vector<Held> held;
  for (int i = 0; i < 400; ++i) {
    const std::size_t bytes = sizes[i % 5];
    held.push_back(AllocateFilled(bytes, static_cast<unsigned char>(i % 251 + 1)));
    ASSERT_NE(held.back().block, nullptr) << "block " << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held.back().block) % 16, 0u) << "block " << i;
  }
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(KeepsItsFill(held[i])) << "block " << i;
  std::mt19937 random(static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()));
  std::shuffle(held.begin(), held.end(), random);
  // Half freed, the others still whole, then more allocated over the freed.
  for (std::size_t i = 0; i < held.size() / 2; ++i) FreeGridBlock(held[i].block);
  held.erase(held.begin(), held.begin() + held.size() / 2);
  for (int i = 0; i < 100; ++i) {
    held.push_back(AllocateFilled(sizes[i % 4], static_cast<unsigned char>(252 + i % 3)));
    ASSERT_NE(held.back().block, nullptr);
  }
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(KeepsItsFill(held[i])) << "block " << i;
  for (const Held& h : held) FreeGridBlock(h.block);
}

TEST(GridArenaTest, TheCurrentChunkEmptiedIsCarvedAgainFromItsStart) {
  void* first = AllocateGridBlock(11096);
  void* second = AllocateGridBlock(152);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  FreeGridBlock(second);
  FreeGridBlock(first);
  void* again = AllocateGridBlock(11096);
  EXPECT_EQ(again, first);
  FreeGridBlock(again);
}

// A block of `bytes` is null while the heap refuses its next nothrow
// request, and that request was made.
void ExpectNullWhileTheHeapRefuses(std::size_t bytes) {
  testsupport::AllocationFailure failure(1, testsupport::Counted::kNothrowOnly);
  EXPECT_EQ(AllocateGridBlock(bytes), nullptr) << bytes << " bytes";
  EXPECT_TRUE(failure.Fired()) << bytes << " bytes";
}

// The heap is asked (nothrow) only for a new chunk and for a block above a
// quarter of a chunk; when it refuses, the arena hands out null and keeps
// nothing of the attempt.
TEST(GridArenaTest, ARefusedChunkOrLargeBlockGivesNull) {
  if (!testsupport::AllocationFailuresCanBeInjected()) {
    GTEST_SKIP() << "the allocator is replaced (valgrind): no allocation can be made to fail";
  }
  ReleaseSpareGridChunk();
  ExpectNullWhileTheHeapRefuses(152);
  ExpectNullWhileTheHeapRefuses(std::size_t{1} << 20);
  void* block = AllocateGridBlock(152);
  EXPECT_NE(block, nullptr);
  FreeGridBlock(block);
}

// The spare chunk goes back only when none of its blocks is held: while one
// is, the next block is carved from it without asking the heap.
TEST(GridArenaTest, TheSpareChunkGoesBackOnlyWhenEmpty) {
  if (!testsupport::AllocationFailuresCanBeInjected()) {
    GTEST_SKIP() << "the allocator is replaced (valgrind): no allocation can be made to fail";
  }
  void* held = AllocateGridBlock(152);
  ASSERT_NE(held, nullptr);
  ReleaseSpareGridChunk();
  {
    testsupport::AllocationFailure failure(1, testsupport::Counted::kNothrowOnly);
    void* next = AllocateGridBlock(152);
    EXPECT_NE(next, nullptr);
    EXPECT_FALSE(failure.Fired());
    FreeGridBlock(next);
  }
  FreeGridBlock(held);
  ReleaseSpareGridChunk();
  ExpectNullWhileTheHeapRefuses(152);
}

// Under AddressSanitizer the bytes between held blocks are poisoned: a read
// past a block's end (into its padding, or past the last block into the
// chunk's free room) and a read of a freed block are reported.
TEST(GridArenaDeathTest, ReadsOutsideHeldBlocksAreReportedUnderAddressSanitizer) {
  if (!platform::kAddressSanitizer) GTEST_SKIP() << "not an AddressSanitizer build";
  auto* first = static_cast<volatile unsigned char*>(AllocateGridBlock(152));
  auto* second = static_cast<volatile unsigned char*>(AllocateGridBlock(160));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Their own bytes read without a report (one would end this process).
  first[0] = first[151] = 1;
  second[0] = second[159] = 2;
  EXPECT_EQ(first[151] + second[159], 3);
  EXPECT_DEATH((void)first[152], "use-after-poison");
  EXPECT_DEATH((void)second[160], "use-after-poison");
  FreeGridBlock(const_cast<unsigned char*>(second));
  EXPECT_DEATH((void)second[0], "use-after-poison");
  FreeGridBlock(const_cast<unsigned char*>(first));
}

}  // namespace
