// The slots of the lookups' open-addressing tables: reserving room for a
// count of entries gives the very size that adding them one by one reaches
// (so that reserving costs no memory), adding them afterwards moves no slot,
// and the entries that a table held before are all still found.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "antdb/src/LinearProbing.h"

namespace antdb_test {
namespace {

struct TestSlot {
  bool Free() const { return value < 0; }
  std::uint32_t hash = 0;
  int value = -1;
};

// A hash that crowds neighbouring values into neighbouring slots, and some
// into the same one, so that probes run past taken slots.
std::uint32_t HashOf(int value) { return static_cast<std::uint32_t>(value / 3) * 7u; }

// Adds `value` as the tables do: grown first when it would fill more than
// three quarters.
void Add(std::vector<TestSlot>* slots, std::size_t* count, int value) {
  if (antdb::NeedsMoreSlots(*count, slots->size())) antdb::GrowSlots(slots);
  const std::uint32_t hash = HashOf(value);
  TestSlot& slot = antdb::ProbeSlot(*slots, hash, [&](const TestSlot& probed) { return probed.value == value; });
  ASSERT_TRUE(slot.Free()) << "value " << value << " added twice";
  slot = TestSlot{hash, value};
  ++*count;
}

bool Holds(const std::vector<TestSlot>& slots, int value) {
  return !antdb::ProbeSlot(slots, HashOf(value), [&](const TestSlot& probed) { return probed.value == value; }).Free();
}

struct ReserveCase {
  const char* name;
  std::size_t before;   // entries added before the reserve
  std::size_t reserve;  // entries in all that the reserve makes room for
};

void PrintTo(const ReserveCase& c, std::ostream* out) { *out << c.name; }

const ReserveCase kReserveCases[] = {
    {"NothingIntoAnEmptyTable", 0, 0},
    {"OneIntoAnEmptyTable", 0, 1},
    {"ThreeQuartersOfTheFirstSize", 0, 12},
    {"OneMoreThanTheFirstSizeTakes", 0, 13},
    {"ThousandsIntoAnEmptyTable", 0, 3000},
    {"ManyIntoATableThatHoldsSome", 40, 700},
    {"FewerThanTheTableHolds", 100, 50},
};

class ReserveSlots : public testing::TestWithParam<ReserveCase> {};

TEST_P(ReserveSlots, GivesTheSizeThatAddingReachesAndKeepsWhatItHeld) {
  const ReserveCase& c = GetParam();
  std::vector<TestSlot> grown;
  std::vector<TestSlot> reserved;
  std::size_t grownCount = 0;
  std::size_t reservedCount = 0;
  int next = 0;
  for (; static_cast<std::size_t>(next) < c.before; ++next) {
    Add(&grown, &grownCount, next);
    Add(&reserved, &reservedCount, next);
  }
  antdb::ReserveSlots(&reserved, c.reserve);
  for (int value = 0; value < next; ++value) EXPECT_TRUE(Holds(reserved, value)) << "value " << value << " lost";
  const std::size_t sizeAfterReserve = reserved.size();
  for (; static_cast<std::size_t>(next) < c.reserve; ++next) {
    Add(&grown, &grownCount, next);
    Add(&reserved, &reservedCount, next);
  }
  EXPECT_EQ(reserved.size(), grown.size());
  if (c.reserve > c.before) {
    EXPECT_EQ(reserved.size(), sizeAfterReserve) << "adding the reserved entries grew it";
  }
  for (int value = 0; value < next; ++value) EXPECT_TRUE(Holds(reserved, value)) << "value " << value << " missing";
  EXPECT_FALSE(next > 0 && Holds(reserved, next)) << "a value never added is found";
}

std::string CaseName(const testing::TestParamInfo<ReserveCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, ReserveSlots, testing::ValuesIn(kReserveCases), CaseName);

}  // namespace
}  // namespace antdb_test
