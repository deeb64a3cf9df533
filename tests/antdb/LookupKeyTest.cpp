// How the lookups read their keys and what they deliver: PcvFindByName's key
// is the text of the record's 41-byte name field up to its first NUL,
// without trailing blanks and tabs, whatever follows the NUL; names of every
// length up to 40 bytes, across the 8-byte words that the lookup tables
// compare, are told apart; and the record that a lookup delivers is the one
// that the walk delivers, byte for byte, in every naming system.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "AntdbTestSupport.h"
#include "tests/support/ScratchDirectory.h"

namespace antdb_test {
namespace {

const std::string kForty = "FORTY BYTES OF ANTENNA NAME 1234567890AB";  // 40 bytes
const std::string kSurveyForty = "SURVEY NAME OF FORTY BYTES 1234567890ABC";  // 40 bytes

// Names of 1, 7, 8, 9, 16, 17, 24 and 40 bytes (each a prefix of the next
// where it can be), one with a Survey name of 40 bytes and a Velloran name,
// and the antennas that only a table gives.
std::string Catalogue() {
  std::string toml;
  int number = 1;
  auto add = [&](const std::string& name, const std::string& extra = "") {
    toml += "[[antenna]]\nname = \"" + name + "\"\nnumber = " + std::to_string(number++) + "\n" + extra;
  };
  for (const char* name : {"A", "ABCDEFG", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQ",
                           "ABCDEFGHIJKLMNOPQRSTUVWX"}) {
    add(name);
  }
  add(kForty, "names = { Survey = \"" + kSurveyForty + "\", Velloran = \"V-40\" }\n");
  add("TRM55971.00     TZGD", "names = { RINEX = \"TRM55971.00     TZGD\", Survey = \"Zephyr 2\" }\n");
  return toml;
}

class LookupKey : public testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("antennas.toml", Catalogue());
    ASSERT_EQ(PcvOpen(dir_.Path().string().c_str()), 0);
  }

 private:
  testsupport::ScratchDirectory dir_;
};

struct FieldCase {
  const char* label;
  std::string field;     // the name field's bytes (at most 41); the rest of the field is 'Z'
  const char* system;    // null: no naming system
  const char* expected;  // the name delivered; nullptr: not found
};

// Names the case in test listings.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.label; }

class FieldKey : public LookupKey, public testing::WithParamInterface<FieldCase> {};

TEST_P(FieldKey, IsTheTextUpToTheNulWithoutTrailingBlanks) {
  const FieldCase& c = GetParam();
  ASSERT_LE(c.field.size(), static_cast<size_t>(kAntennaNameSize));
  AntennaRecord record;
  std::memset(&record, 'Z', sizeof record);  // the bytes after the field's text are of no meaning
  std::memcpy(record.name, c.field.data(), c.field.size());
  const int result = PcvFindByName(c.system, 0, &record);
  if (c.expected == nullptr) {
    EXPECT_NE(result, 0);
    return;
  }
  ASSERT_EQ(result, 0);
  EXPECT_EQ(std::string(record.name, strnlen(record.name, kAntennaNameSize)), c.expected);
  // The delivered name is NUL-filled to the end of its field.
  for (size_t i = std::strlen(c.expected); i < sizeof record.name; ++i) EXPECT_EQ(record.name[i], '\0') << i;
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldKey,
    testing::Values(
        FieldCase{"OneByte", "A" + kNul, nullptr, "A"},
        FieldCase{"GarbageAfterTheNul", "A" + kNul + "BCDEFGH", nullptr, "A"},
        // Bytes 0x01 and above 0x7F right after the NUL, in the NUL's word
        // and in the words after it.
        FieldCase{"OnesAfterTheNul", "A" + kNul + "\x01\x01\x01\x01\x01\x01\x01\x01\x01", nullptr, "A"},
        FieldCase{"HighBytesAfterTheNulInALaterWord", "ABCDEFGHI" + kNul + "\x80\xFF\x01J", nullptr, "ABCDEFGHI"},
        FieldCase{"GarbageAfterANulThatEndsAWord", "ABCDEFG" + kNul + "HIJKLMNOPQ", nullptr, "ABCDEFG"},
        FieldCase{"SevenBytes", "ABCDEFG" + kNul, nullptr, "ABCDEFG"},
        FieldCase{"EightBytesAWholeWord", "ABCDEFGH" + kNul, nullptr, "ABCDEFGH"},
        FieldCase{"NineBytes", "ABCDEFGHI" + kNul, nullptr, "ABCDEFGHI"},
        FieldCase{"SixteenBytes", "ABCDEFGHIJKLMNOP" + kNul, nullptr, "ABCDEFGHIJKLMNOP"},
        FieldCase{"SeventeenBytes", "ABCDEFGHIJKLMNOPQ" + kNul, nullptr, "ABCDEFGHIJKLMNOPQ"},
        FieldCase{"TwentyFourBytes", "ABCDEFGHIJKLMNOPQRSTUVWX" + kNul, nullptr, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        FieldCase{"PrefixOfNoName", "ABCDEFGHIJ" + kNul, nullptr, nullptr},
        FieldCase{"TrailingBlanksAndTabs", "ABCDEFGH \t  \t" + kNul + "XYZ", nullptr, "ABCDEFGH"},
        FieldCase{"LeadingBlankCounts", " ABCDEFGH" + kNul, nullptr, nullptr},
        FieldCase{"CaseCounts", "abcdefgh" + kNul, nullptr, nullptr},
        FieldCase{"Empty", kNul + "ABCDEFGH", nullptr, nullptr},
        FieldCase{"OnlyBlanks", "        " + kNul, nullptr, nullptr},
        FieldCase{"FortyBytes", kForty + kNul, nullptr, kForty.c_str()},
        FieldCase{"FortyBytesThenABlankAndNoNul", kForty + " ", nullptr, kForty.c_str()},
        FieldCase{"FortyOneBytesWithoutNul", kForty + "C", nullptr, nullptr},
        FieldCase{"FortyOneBlanks", std::string(41, ' '), nullptr, nullptr},
        FieldCase{"SurveyNameOfFortyBytes", kSurveyForty + kNul, "Survey", kSurveyForty.c_str()},
        FieldCase{"SurveyNameForTheNullSystem", kSurveyForty + kNul, nullptr, kForty.c_str()},
        FieldCase{"DatabaseNameInSurvey", kForty + kNul, "Survey", kSurveyForty.c_str()},
        FieldCase{"VelloranName", "V-40" + kNul, "Velloran", "V-40"},
        FieldCase{"NotInRinex", kForty + kNul, "RINEX", nullptr}),
    [](const testing::TestParamInfo<FieldCase>& row) { return std::string(row.param.label); });

// Every record the walk delivers in a naming system is the one that looking
// it up by its name there delivers, byte for byte.
TEST_F(LookupKey, FoundRecordsAreTheWalkedRecords) {
  for (const char* system : {static_cast<const char*>(nullptr), "Survey", "RINEX", "Velloran"}) {
    const std::vector<AntennaRecord> walked = Enumerate(system);
    ASSERT_FALSE(walked.empty());
    for (const AntennaRecord& record : walked) {
      const std::string name(record.name, strnlen(record.name, kAntennaNameSize));
      const auto found = Find(system, name);
      ASSERT_TRUE(found) << (system ? system : "(null)") << " / " << name;
      EXPECT_EQ(std::memcmp(&*found, &record, sizeof record), 0) << (system ? system : "(null)") << " / " << name;
    }
  }
}

}  // namespace
}  // namespace antdb_test
