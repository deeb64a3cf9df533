// The factory's phase-centre table operations against the recording fake,
// whose table list is programmed per test.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "antenna/CurrentTable.h"
#include "factory/CAntennaFac.h"
#include "binding/PcvOperations.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;

// Zeroing the whole entry first is what ends the texts: strncpy gets one byte less than the field,
// so the last byte keeps its zero even when the text is cut to fit.
PhaseTableEntry MakeEntry(int16_t flag, const std::string& name, const std::string& description) {
  PhaseTableEntry entry;
  std::memset(&entry, 0, sizeof entry);
  entry.flag = flag;
  std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
  std::strncpy(entry.description, description.c_str(), sizeof entry.description - 1);
  return entry;
}

// The fake is one instance for the whole process, so SetUp resets it before programming the table
// walk; handlers and log entries of an earlier test would otherwise leak in. The walk handler
// captures `this` and reads `tables` at call time, so a test may fill the list after SetUp. It
// must not be called once the fixture is gone; the Reset() of the next SetUp drops it.
class PhaseTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.Reset();
    // The library's first/next walk over `tables`.
    fake.enumTables = [this](int selector, PhaseTableEntry* entry) {
      // The walk keeps its place in `position` between calls, and a first-selector rewinds it, so
      // a test can walk the list more than once.
      if (selector == kEnumTablesFirst) {
        position = 0;
      } else if (selector == kEnumTablesNext) {
        ++position;
      } else {
        // An unknown selector gives -1, apart from the 1 that marks the end of the list.
        return -1;
      }
      // The end is reported without writing the entry. Three tables answer 0, 0, 0, 1; an empty
      // list answers 1 to the first call already.
      if (position >= tables.size()) return 1;
      *entry = tables[position];
      return 0;
    };
  }

  void UseStandardTables() {
    // The flag 0x0100 has a low byte of zero: narrowing it to one byte would give false, while the
    // test below expects true. The value must be compared with zero at its full 16 bits.
    tables = {MakeEntry(0x0100, "PCT", "Quellon Phase Center Table (PCT)"),
              MakeEntry(0, "NGS", "NGS Phase Center Table"),
              MakeEntry(1, "IGS14", "IGS absolute calibrations")};
  }

  FakeLibrary& fake = FakeLibrary::Instance();
  NyAntennaFactory& factory = g_antennaFactory;
  // Empty unless a test fills it, which is how the empty-list tests get their case.
  std::vector<PhaseTableEntry> tables;
  size_t position = 0;
};

TEST_F(PhaseTableTest, CountOfNoTablesIsZero) {
  // A start value that is no valid count, so that the 0 below must have been written by the call.
  int count = -7;
  EXPECT_EQ(factory.GetTableCount(&count), 0);
  EXPECT_EQ(count, 0);
  // The default isOpen handler answers 1, so a needless check would not change the result; only
  // the log can show it.
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdIsOpen), 0) << "the table operations need no open database";
}

TEST_F(PhaseTableTest, CountWalksTheWholeList) {
  UseStandardTables();
  int count = -7;
  EXPECT_EQ(factory.GetTableCount(&count), 0);
  EXPECT_EQ(count, 3);
  const std::vector<pcvfake::Call> calls = fake.CallsOf(pcvlib::kOrdEnumTables);
  // Three entries take four calls: one for the first entry and three to go on, the last of which
  // reports the end.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].integer, kEnumTablesFirst);
  for (const pcvfake::Call& call : calls) {
    EXPECT_EQ(call.address, calls[0].address) << "every call gets the same entry buffer";
  }
}

// One GetTable call and its expected outcome. The sizes are the capacities told to the factory,
// terminator included; when `result` is not 0 the expected texts are not looked at.
struct TableCase {
  const char* label;
  int index;
  int nameSize;
  int descriptionSize;
  int result;
  bool flag;
  std::string name;
  std::string description;
};

// Names the case in test listings.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.label; }

// PhaseTableTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class GetTableTest : public PhaseTableTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(GetTableTest, ReadsTheEntryAtTheIndex) {
  const TableCase& c = GetParam();
  UseStandardTables();
  // Outputs start as sentinels so that "untouched" shows.
  bool flag = !c.flag;
  // Four guard bytes lie behind the size told to the factory, so a write past that size lands in
  // them and shows.
  std::vector<char> name(static_cast<size_t>(c.nameSize) + 4, '#');
  std::vector<char> description(static_cast<size_t>(c.descriptionSize) + 4, '#');
  unsigned char flagByte = 0x5A;
  // 0x5A is neither 0 nor 1, so writing either value shows. The byte goes in and out by memcpy
  // because a bool holding such a pattern must not be read as a bool.
  std::memcpy(&flag, &flagByte, 1);

  EXPECT_EQ(factory.GetTable(c.index, &flag, name.data(), c.nameSize, description.data(),
                             c.descriptionSize),
            c.result);

  // A failed call must leave all three outputs as they were, including the first byte of each
  // text: not even an empty string is written.
  if (c.result != 0) {
    unsigned char after;
    std::memcpy(&after, &flag, 1);
    EXPECT_EQ(after, 0x5A) << "flag touched";
    EXPECT_EQ(std::string(name.begin(), name.end()), std::string(name.size(), '#'));
    EXPECT_EQ(std::string(description.begin(), description.end()),
              std::string(description.size(), '#'));
    return;
  }
  unsigned char after;
  std::memcpy(&after, &flag, 1);
  EXPECT_EQ(after, c.flag ? 1 : 0) << "a bool output is one byte, 1 or 0";
  EXPECT_EQ(std::string(name.data()), c.name);
  EXPECT_EQ(std::string(description.data()), c.description);
  // The guard bytes must survive a successful call too, above all in the case where the texts are
  // cut.
  for (int i = c.nameSize; i < c.nameSize + 4; ++i) EXPECT_EQ(name[static_cast<size_t>(i)], '#');
  for (int i = c.descriptionSize; i < c.descriptionSize + 4; ++i) {
    EXPECT_EQ(description[static_cast<size_t>(i)], '#');
  }
}

// In the cut case the sizes 3 and 8 leave room for 2 and 7 characters plus the NUL, hence "PC" and
// "Quellon". Index 3 is the first one past the three standard tables, and negative indexes fail
// instead of matching the first entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetTableTest,
    ::testing::Values(
        TableCase{"FirstWithFlag0x0100", 0, 40, 84, 0, true, "PCT",
                  "Quellon Phase Center Table (PCT)"},
        TableCase{"SecondWithFlag0", 1, 40, 84, 0, false, "NGS", "NGS Phase Center Table"},
        TableCase{"LastWithFlag1", 2, 40, 84, 0, true, "IGS14", "IGS absolute calibrations"},
        TableCase{"LongTextsCutToSizeMinusOne", 0, 3, 8, 0, true, "PC", "Quellon"},
        TableCase{"IndexEqualToTheCount", 3, 40, 84, -1, false, "", ""},
        TableCase{"IndexFarBeyond", 1000, 40, 84, -1, false, "", ""},
        TableCase{"MinusOne", -1, 40, 84, -1, false, "", ""},
        TableCase{"IntMin", INT_MIN, 40, 84, -1, false, "", ""}),
    [](const ::testing::TestParamInfo<TableCase>& row) { return std::string(row.param.label); });

TEST_F(PhaseTableTest, GetTableOfAnEmptyListFails) {
  bool flag = false;
  char name[8] = "keep";
  char description[8] = "keep";
  EXPECT_EQ(factory.GetTable(0, &flag, name, 8, description, 8), -1);
  EXPECT_STREQ(name, "keep");
  EXPECT_STREQ(description, "keep");
}

TEST_F(PhaseTableTest, CurrentTableIsTheModuleBufferEveryTime) {
  // The handler captures this string by reference, so assigning to it later changes the name the
  // library reports without programming the handler again.
  std::string current = "NGS";
  fake.getCurrentTable = [&current](char* name) {
    std::strcpy(name, current.c_str());
    return 0;
  };
  const char* first = nullptr;
  ASSERT_EQ(factory.GetCurrentTable(&first), 0);
  EXPECT_STREQ(first, "NGS");
  // The caller receives the address of the shared buffer, not a copy. It must not free it, and
  // must copy the text if it has to outlive the next call.
  EXPECT_EQ(first, CurrentTableName);

  current = "IGS14";
  const char* second = nullptr;
  ASSERT_EQ(factory.GetCurrentTable(&second), 0);
  EXPECT_EQ(second, first);
  EXPECT_STREQ(first, "IGS14") << "the buffer shows the latest name";
}

// A library that fills an entry's fields to their whole width, with no NUL:
// the copies stop at the field's end, inside the entry.
TEST_F(PhaseTableTest, FieldsWithoutTerminatorAreReadNoFurtherThanTheirWidth) {
  PhaseTableEntry full;
  std::memset(&full, 'x', sizeof full);
  full.flag = 1;
  // Name and description get different letters, so a copy that ran from one field into the other
  // would show in the compared strings.
  std::memset(full.description, 'd', sizeof full.description);
  tables = {full};
  bool flag = false;
  // The buffers have to be larger than both fields; otherwise the buffer size, not the field
  // width, would end the copy and the test would prove nothing.
  std::vector<char> name(300, '#');
  std::vector<char> description(300, '#');
  ASSERT_EQ(factory.GetTable(0, &flag, name.data(), 300, description.data(), 300), 0);
  EXPECT_EQ(std::string(name.data()), std::string(kTableNameFieldSize, 'x'));
  EXPECT_EQ(std::string(description.data()), std::string(kTableDescriptionSize, 'd'));
}

TEST_F(PhaseTableTest, CurrentTableNameStaysTerminatedWhateverTheLibraryWrote) {
  fake.getCurrentTable = [](char* name) {
    // Fills all the bytes of the buffer and leaves no NUL. The expected text is one character
    // shorter, because the last byte has to hold the terminator.
    std::memset(name, 'n', kCurrentTableNameSize);
    return 0;
  };
  const char* name = nullptr;
  ASSERT_EQ(factory.GetCurrentTable(&name), 0);
  EXPECT_EQ(std::string(name), std::string(kCurrentTableNameSize - 1, 'n'));
}

TEST_F(PhaseTableTest, FailedCurrentTableLeavesTheOutputUntouched) {
  const char sentinel[] = "sentinel";
  const char* name = sentinel;
  // No handler is programmed: the default set by Reset() fails. The check after it compares
  // pointers, not texts, so it shows that the output was not reassigned.
  EXPECT_EQ(factory.GetCurrentTable(&name), -1);
  EXPECT_EQ(name, sentinel);
}

struct SelectCase {
  const char* label;
  int32_t value;
  int libraryResult;
  int result;
};

// Names the case in test listings.
void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.label; }

class SelectTableTest : public PhaseTableTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTableTest, PassesTheValueThrough) {
  const SelectCase& c = GetParam();
  // The handler ignores its argument; the value that reached the library is checked from the log
  // instead.
  fake.selectTable = [&c](int32_t) { return c.libraryResult; };
  EXPECT_EQ(factory.SelectTable(c.value), c.result);
  ASSERT_EQ(fake.CountOf(pcvlib::kOrdSelectTable), 1);
  EXPECT_EQ(fake.CallsOf(pcvlib::kOrdSelectTable)[0].integer, c.value);
  EXPECT_EQ(fake.CountOf(pcvlib::kOrdIsOpen), 0);
}

// A library result of 7 becomes -1, so callers see just 0 or -1. Negative and extreme values
// succeed when the library accepts them: the factory applies no range check of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectTableTest,
    ::testing::Values(SelectCase{"IndexSelected", 1, 0, 0}, SelectCase{"Refused", 1, -1, -1},
                      SelectCase{"AnyNonZeroIsFailure", 2, 7, -1},
                      SelectCase{"NegativeValue", -5, 0, 0},
                      SelectCase{"LargestValue", INT32_MAX, 0, 0},
                      SelectCase{"SmallestValue", INT32_MIN, 0, 0}),
    [](const ::testing::TestParamInfo<SelectCase>& row) { return std::string(row.param.label); });

}  // namespace
