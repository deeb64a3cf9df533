// The naming-system mapping and its table of names.
#include "factory/NamingSystem.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace {

// Runs a table of integers through the mapping, the name lookup and the library argument, so that
// one row pins all three answers for a value. Values 0 to 4 map to themselves, and the others
// tried, negative or above 4, map to 0 with an empty name. A separate test walks the name table
// and checks its padding.
struct NamingCase {
  const char* label;
  int value;
  int mapped;
  const char* name;
};

// Names the case in test listings.
void PrintTo(const NamingCase& c, std::ostream* out) { *out << c.label; }

class NamingSystemTest : public ::testing::TestWithParam<NamingCase> {};

TEST_P(NamingSystemTest, MapsAndNames) {
  const NamingCase& c = GetParam();
  EXPECT_EQ(MapNamingSystem(c.value), c.mapped);
  EXPECT_STREQ(NamingSystemName(c.value), c.name);
  if (c.name[0] == '\0') {
    EXPECT_EQ(NamingSystemArgument(c.value), nullptr) << "no naming system: the library gets null";
  } else {
    // Both sides are char pointers, so this compares addresses: the argument has to be the table's
    // own entry, not a copy of its text.
    EXPECT_EQ(NamingSystemArgument(c.value), NamingSystemNames[c.mapped]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, NamingSystemTest,
    ::testing::Values(NamingCase{"None", 0, 0, ""}, NamingCase{"Survey", 1, 1, "Survey"},
                      NamingCase{"Rinex", 2, 2, "RINEX"}, NamingCase{"Velloran", 3, 3, "Velloran"},
                      NamingCase{"FourIsEmpty", 4, 4, ""}, NamingCase{"Five", 5, 0, ""},
                      NamingCase{"Seven", 7, 0, ""}, NamingCase{"Nine", 9, 0, ""},
                      NamingCase{"MinusOne", -1, 0, ""}, NamingCase{"IntMin", INT_MIN, 0, ""},
                      NamingCase{"IntMax", INT_MAX, 0, ""}),
    [](const ::testing::TestParamInfo<NamingCase>& row) { return std::string(row.param.label); });

TEST(NamingSystemNamesTest, EntriesAreZeroFilledAfterTheirText) {
  for (int entry = 0; entry < kNamingSystemCount; ++entry) {
    const std::string text = NamingSystemNames[entry];
    // Starting at the text's length takes in the terminator as well as the padding behind it.
    for (int i = static_cast<int>(text.size()); i < kNamingSystemNameSize; ++i) {
      EXPECT_EQ(NamingSystemNames[entry][i], '\0') << "entry " << entry << " byte " << i;
    }
  }
}

}  // namespace
