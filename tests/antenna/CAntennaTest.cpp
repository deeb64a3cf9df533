/*
 * Tests a single antenna object through its public operations: texts, the measurement-method list,
 * height conversion, attributes, reference counting and the order of its interface. A test
 * installs handlers in the fake library, builds an antenna from a record, calls it, and compares
 * status, output and the logged library calls. Status 0 is success, -1 a failure and -2 a text
 * kind or selector that does not exist. Outputs are preset to values the call should not produce,
 * which shows whether a failing call left them alone. The fixture resets the handlers and the
 * shared title for each test, so nothing installed in one test reaches the next.
 */
#include "antenna/CAntenna.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "antenna/PhaseCenterTitle.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/HeldAntenna.h"
#include "tests/antenna/CacheState.h"
#include "tests/fake/FakeLibrary.h"

namespace hostview {

// NyAntenna as the host declares it, written independently of the project's
// headers: sixteen operations in this order.
// No class implements it: it is declared outside the unnamed namespace and
// this file is compiled without devirtualisation (see CMakeLists.txt), or
// the optimiser would treat every call through it as unreachable.
struct AntennaSlots {
  // The position of each declaration decides which operation a call reaches, so inserting or
  // moving one here redirects the calls after it.
  virtual void* Query(int interfaceId) = 0;
  virtual int Release() = 0;
  virtual int GetText(int kind, char* buffer, int size) = 0;
  virtual int GetMethodName(int methodId, char* buffer, int size) = 0;
  virtual int GetMethodAt(int index, int* methodId, char* buffer, int size) = 0;
  virtual int GetMethodId(int selector, int* methodId) = 0;
  virtual int GetMethodCount(int* count) = 0;
  virtual int ConvertHeight(double* result, double height, int methodId) = 0;
  virtual int ConvertMethodHeight(double* result, double height, int methodId) = 0;
  virtual int SlantToVertical(double* result, double height, int methodId) = 0;
  virtual int GetPhaseCenterCorrection(double elevation, double azimuth, double* c1, double* c2) = 0;
  virtual int IsUnknown(bool* result) = 0;
  virtual int HasVariationGrid(bool* result) = 0;
  virtual int GetNumberAttribute(int* value) = 0;
  virtual int HasPhaseVariation(bool* result) = 0;
  virtual int GetFlagAttribute(bool* result) = 0;

 protected:
  ~AntennaSlots() = default;
};

}  // namespace hostview

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeMethod;
using pcvfake::MakeRecord;
using testsupport::HeldAntenna;

constexpr char kTitle[] = "Antenna Phase Center";
constexpr int kNumber = 5;
// The value has an exact binary form, so tests can compare it with == to prove that nothing was
// written.
constexpr double kUntouched = -12345.5;  // a double output's value before a failing call

class AntennaTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeLibrary::Instance().Reset();
    // The title lives in a process-wide buffer that entry 0 of every method list is read from, so
    // it is set afresh before each test.
    platform::BoundedCopy(PhaseCenterTitle, kTitle, kPhaseCenterTitleSize);
  }
  void TearDown() override { EXPECT_EQ(testsupport::LiveCacheEntries(), ""); }

  // The library answers attribute `id` with `text` (or fails with `result`).
  static void AnswerTextAttribute(int id, const std::string& text, int result = 0) {
    // The captures are copies because the handler runs long after this function has returned and
    // its arguments are gone.
    FakeLibrary::Instance().getAttribute = [id, text, result](const AntennaRecord*, int asked,
                                                              void* value) {
      if (asked != id || result != 0) return -1;
      // The added one copies the terminating NUL as well.
      std::memcpy(value, text.c_str(), text.size() + 1);
      return 0;
    };
  }
  static void AnswerIntegerAttribute(int id, int16_t answer) {
    FakeLibrary::Instance().getAttribute = [id, answer](const AntennaRecord*, int asked, void* value) {
      if (asked != id) return -1;
      // Integer attributes are 16 bits wide and arrive through an untyped pointer, so exactly two
      // bytes are written.
      std::memcpy(value, &answer, sizeof answer);
      return 0;
    };
  }
  // Methods 0..9 exist, each titled "Method <id>", with r = 3, v = 0.25 + id
  // and a = 1.
  static void AnswerMethods() {
    // The offset depends on the id, so a result shows which method was used: method 4 has 4.25 and
    // method 6 has 6.25. Quarters are exact in a double, which allows comparison with ==.
    FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t id,
                                           MeasurementMethodRecord* method) {
      if (id < 0 || id > 9) return -1;
      *method = MakeMethod(3.0, 0.25 + id, 1.0, "Method " + std::to_string(id));
      return 0;
    };
  }
  // Counts calls to every library operation since the last Reset; zero means that the antenna
  // answered by itself.
  static int LibraryCalls() { return static_cast<int>(FakeLibrary::Instance().Calls().size()); }
};

// ---- GetText ------------------------------------------------------------

struct TextCase {
  const char* name;
  const char* recordName;
  const char* longName;
  int kind;
  int attributeId;        // the attribute the library is asked for; 0: no library call
  const char* attribute;  // its text; null: the read fails
  // 0 when a text was produced, -1 when the read failed or the text came out empty, -2 for a kind
  // that does not exist.
  int result;
  const char* text;
};

// Names the case in test listings.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class GetTextTest : public AntennaTest, public testing::WithParamInterface<TextCase> {};

TEST_P(GetTextTest, YieldsTheTextAndStatus) {
  const TextCase& c = GetParam();
  const int id = c.attributeId;
  const std::string attribute = c.attribute ? c.attribute : "";
  const bool fails = c.attribute == nullptr;
  FakeLibrary::Instance().getAttribute = [=](const AntennaRecord*, int asked, void* value) {
    // Only the expected attribute is answered, so asking for a wrong one turns into a failed read.
    if (asked != id || fails) return -1;
    std::memcpy(value, attribute.c_str(), attribute.size() + 1);
    return 0;
  };
  HeldAntenna antenna(MakeRecord(c.recordName, c.longName, kNumber));
  char buffer[64];
  // The filler makes an empty result meaningful: the buffer can only compare equal to an empty
  // text if a NUL was really written.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(antenna->GetText(c.kind, buffer, sizeof buffer), c.result);
  EXPECT_STREQ(buffer, c.text);
  const auto calls = FakeLibrary::Instance().CallsOf(pcvlib::kOrdGetAttribute);
  if (c.attributeId == 0) {
    EXPECT_TRUE(calls.empty()) << "the library is not asked";
  } else {
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().integer, c.attributeId);
    // Comparing addresses shows that the library receives the record stored in the object, not the
    // caller's record or a temporary copy.
    EXPECT_EQ(calls.front().address, &CAntennaProbe::Record(antenna.get())) << "the antenna's own copy";
  }
}

constexpr char kPlain[] = "TRM55971.00     NONE";
constexpr char kSecond[] = "Zephyr Geodetic 2";

// Kind 8 drops the suffix and then the blanks before it: "ABCDE     NONE" gives "ABCDE", while "
// NONE" leaves nothing and fails with -1. The name stays whole if the suffix cannot be read, is
// empty, differs in case or is the entire name. For the unknown antenna, kinds 1, 2, 3 and 8 have
// fixed texts that ignore the record's second name, kind 0 returns the name as stored, and kind 4
// still asks the library.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GetTextTest,
    testing::Values(
        TextCase{"kind_9", kPlain, kSecond, 9, 0, "", -2, ""},
        TextCase{"kind_minus_1", kPlain, kSecond, -1, 0, "", -2, ""},
        TextCase{"kind_int_min", kPlain, kSecond, INT_MIN, 0, "", -2, ""},
        TextCase{"kind_int_max", kPlain, kSecond, INT_MAX, 0, "", -2, ""},
        TextCase{"name", kPlain, kSecond, 0, 0, "", 0, kPlain},
        TextCase{"long_name", kPlain, kSecond, 1, 0, "", 0, kSecond},
        TextCase{"manufacturer", kPlain, kSecond, 2, 2, "Trimble", 0, "Trimble"},
        TextCase{"kind_3_attribute_10", kPlain, kSecond, 3, 10, "TRM55971", 0, "TRM55971"},
        TextCase{"kind_4_attribute_5", kPlain, kSecond, 4, 5, "TR", 0, "TR"},
        TextCase{"kind_5_attribute_20", kPlain, kSecond, 5, 20, "ROBOT", 0, "ROBOT"},
        TextCase{"kind_6_attribute_21", kPlain, kSecond, 6, 21, "remark", 0, "remark"},
        TextCase{"suffix", kPlain, kSecond, 7, 23, "NONE", 0, "NONE"},
        TextCase{"failed_read", kPlain, kSecond, 2, 2, nullptr, -1, ""},
        TextCase{"empty_attribute", kPlain, kSecond, 5, 20, "", -1, ""},
        TextCase{"empty_name", "", kSecond, 0, 0, "", -1, ""},
        TextCase{"unknown_name_as_stored", "UNKNOWN EXT", "whatever", 0, 0, "", 0, "UNKNOWN EXT"},
        TextCase{"unknown_long_name", "UNKNOWN EXT", "whatever", 1, 0, "", 0, "Unknown External"},
        TextCase{"unknown_manufacturer", "UNKNOWN EXT", "whatever", 2, 0, "", 0, "Quellon"},
        TextCase{"unknown_kind_3", "UNKNOWN EXT", "whatever", 3, 0, "", 0, "Unknown Ext"},
        TextCase{"unknown_kind_8", "unknown ext", "whatever", 8, 0, "", 0, "Unknown External"},
        TextCase{"unknown_kind_4_asks_library", "Unknown Ext", "", 4, 5, "UX", 0, "UX"},
        // Kind 8: the second name without its suffix.
        TextCase{"bare_cuts_suffix_and_blanks", kPlain, "ABCDE     NONE", 8, 23, "NONE", 0, "ABCDE"},
        TextCase{"bare_other_ending_stays", kPlain, "ABCDE     DOME", 8, 23, "NONE", 0, "ABCDE     DOME"},
        TextCase{"bare_equal_to_suffix_stays", kPlain, "NONE", 8, 23, "NONE", 0, "NONE"},
        TextCase{"bare_shorter_than_suffix_stays", kPlain, "ONE", 8, 23, "NONE", 0, "ONE"},
        TextCase{"bare_empty_suffix_stays", kPlain, "ABCDE     NONE", 8, 23, "", 0, "ABCDE     NONE"},
        TextCase{"bare_failed_suffix_stays", kPlain, "ABCDE     NONE", 8, 23, nullptr, 0, "ABCDE     NONE"},
        TextCase{"bare_case_differs_stays", kPlain, "ABCDE     none", 8, 23, "NONE", 0, "ABCDE     none"},
        TextCase{"bare_blanks_and_suffix_empty", kPlain, "     NONE", 8, 23, "NONE", -1, ""},
        TextCase{"bare_no_blanks", kPlain, "ABCDENONE", 8, 23, "NONE", 0, "ABCDE"}),
    [](const auto& param) { return std::string(param.param.name); });

struct BufferCase {
  const char* name;
  int kind;
  // The size passed to the call, which may be zero or negative; the real storage is always larger,
  // so a stray write lands in bytes the test can inspect.
  int size;
  int result;
  const char* text;  // in the first `size` bytes; the rest keep their 'x'
};

// Names the case in test listings.
void PrintTo(const BufferCase& c, std::ostream* out) { *out << c.name; }

class GetTextBufferTest : public AntennaTest, public testing::WithParamInterface<BufferCase> {};

TEST_P(GetTextBufferTest, NeverWritesOutsideTheBuffer) {
  const BufferCase& c = GetParam();
  AnswerTextAttribute(kAttrSuffix, "NONE");
  HeldAntenna antenna(MakeRecord("ABCDEFGH", "ABCDE     NONE", kNumber));
  char buffer[32];
  std::memset(buffer, 'x', sizeof buffer);
  // The call gets a window in the middle of the storage. With size 5 it may write bytes 8 to 12,
  // and bytes 0 to 7 and 13 to 31 must keep their filler.
  EXPECT_EQ(antenna->GetText(c.kind, buffer + 8, c.size), c.result);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(buffer[i], 'x') << "byte before the buffer";
  for (int i = 8 + c.size; i < 32; ++i) EXPECT_EQ(buffer[i], 'x') << "byte after the buffer, " << i;
  // With a size of zero or less nothing may be written, not even a NUL, so there is no text to
  // compare.
  if (c.size > 0) {
    EXPECT_EQ(std::string(buffer + 8), c.text);
  }
}

// A shortened text still counts as success: size 5 holds "ABCD" and its NUL. Size 1 has room for
// the NUL alone, so the text is empty and the status is -1. An invalid kind is reported as -2 even
// when the size is 0, so the kind is judged first.
INSTANTIATE_TEST_SUITE_P(Sizes, GetTextBufferTest,
                         testing::Values(BufferCase{"size_0", 0, 0, -1, ""},
                                         BufferCase{"size_0_bad_kind", 9, 0, -2, ""},
                                         BufferCase{"size_0_bare", 8, 0, -1, ""},
                                         BufferCase{"size_minus_1", 0, -1, -1, ""},
                                         BufferCase{"size_1", 0, 1, -1, ""},
                                         BufferCase{"size_1_bare", 8, 1, -1, ""},
                                         BufferCase{"size_5_cuts", 0, 5, 0, "ABCD"},
                                         BufferCase{"size_6_bare", 8, 6, 0, "ABCDE"}),
                         [](const auto& param) { return std::string(param.param.name); });

// A record whose text fields have no NUL inside their width: each text ends
// at its field's end, nothing beyond is read.
TEST_F(AntennaTest, TextFieldsThatFillTheirWholeWidthEndThere) {
  AntennaRecord record = MakeRecord("", "", kNumber);
  // This overwrites the whole field including its terminator, so only the field's width can end
  // the text.
  std::memset(record.name, 'N', sizeof record.name);
  std::memset(record.longName, 'L', sizeof record.longName);
  AnswerTextAttribute(kAttrSuffix, "LLLL");
  HeldAntenna antenna(record);
  char buffer[200];
  EXPECT_EQ(antenna->GetText(kTextName, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), std::string(kAntennaNameSize, 'N'));
  EXPECT_EQ(antenna->GetText(kTextLongName, buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), std::string(kAntennaLongNameSize, 'L'));
  EXPECT_EQ(antenna->GetText(kTextLongNameBare, buffer, sizeof buffer), 0);
  // The bare name loses the four characters of the suffix "LLLL"; what remains still ends at the
  // field's width.
  EXPECT_EQ(std::string(buffer), std::string(kAntennaLongNameSize - 4, 'L'));
}

TEST_F(AntennaTest, AnAttributeThatFillsItsWholeBufferStaysInside) {
  AnswerTextAttribute(kAttrManufacturer, std::string(kAttrTextSize - 1, 'M'));
  FakeLibrary::Instance().getAttribute = [](const AntennaRecord*, int, void* value) {
    std::memset(value, 'M', kAttrTextSize);  // no NUL within its 44 bytes
    return 0;
  };
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  char buffer[100];
  EXPECT_EQ(antenna->GetText(kTextManufacturer, buffer, sizeof buffer), 0);
  // All 44 characters arrive, so the read is bounded by the attribute buffer's size and does not
  // depend on finding a NUL.
  EXPECT_EQ(std::string(buffer), std::string(kAttrTextSize, 'M'));
}

TEST_F(AntennaTest, TheBoundedCopyNeverSplitsADoubleByteCharacter) {
  platform::SetProcessCodePage(platform::kCodePageShiftJis);
  // The bytes 82 A0 form one Shift JIS character. A buffer of four has room for three bytes and
  // the NUL, which would take only the first half of it, so the copy stops after "AB". The literal
  // is split because the C would otherwise be read as another hex digit.
  HeldAntenna antenna(MakeRecord("AB\x82\xA0" "C", "", kNumber));
  char buffer[4];
  EXPECT_EQ(antenna->GetText(kTextName, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "AB");
  // The code page belongs to the process, so it is set back or later tests would measure text by
  // double-byte rules.
  platform::SetProcessCodePage(platform::kCodePageSingleByte);
}

// ---- The measurement-method list -----------------------------------------

struct MethodListCase {
  const char* name;
  std::vector<int> methods;  // ten entries
  // The expected count includes entry 0, the phase centre entry, so it is one more than the number
  // of leading valid ids.
  int count;
};

// Names the case in test listings.
void PrintTo(const MethodListCase& c, std::ostream* out) { *out << c.name; }

class MethodListTest : public AntennaTest, public testing::WithParamInterface<MethodListCase> {};

TEST_P(MethodListTest, CountsTheLeadingMethodsAndServesThem) {
  const MethodListCase& c = GetParam();
  AntennaRecord record = MakeRecord("ANT", "", kNumber);
  for (int i = 0; i < kMethodListSize; ++i) record.methods[i] = c.methods[static_cast<size_t>(i)];
  AnswerMethods();
  HeldAntenna antenna(record);
  int count = -7;
  EXPECT_EQ(antenna->GetMethodCount(&count), 0);
  EXPECT_EQ(count, c.count);
  // Entry 0 is not part of the record, so index i stands for methods[i - 1]. With {3, 5, -1, ...}
  // the count is 3, index 1 gives method 3 and index 2 gives method 5.
  for (int index = 1; index < c.count; ++index) {
    int id = -7;
    char title[kMethodTitleSize];
    EXPECT_EQ(antenna->GetMethodAt(index, &id, title, sizeof title), 0) << "index " << index;
    EXPECT_EQ(id, c.methods[static_cast<size_t>(index - 1)]) << "index " << index;
    EXPECT_EQ(std::string(title), "Method " + std::to_string(id));
  }
}

// The first value outside 0 to 9 ends the list, whether it is -1, 10, 12 or INT_MIN, and valid ids
// after it are not counted. A list without such a value ends at its tenth entry, which gives 1 +
// 10 = 11.
INSTANTIATE_TEST_SUITE_P(
    Lists, MethodListTest,
    testing::Values(MethodListCase{"ends_at_minus_1", {3, 5, -1, 7, 7, 7, 7, 7, 7, 7}, 3},
                    MethodListCase{"starts_with_minus_1", {-1, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
                    MethodListCase{"ends_at_12", {2, 12, 4, 4, 4, 4, 4, 4, 4, 4}, 2},
                    MethodListCase{"starts_with_10", {10, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},
                    MethodListCase{"ends_at_int_min", {0, INT_MIN, 1, 1, 1, 1, 1, 1, 1, 1}, 2},
                    MethodListCase{"full_list_of_ten", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 11}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AntennaTest, EntryZeroIsThePhaseCentreEntryForEveryAntenna) {
  // The unknown antenna is included because other operations treat it separately; here it must
  // behave like the rest.
  for (const char* name : {"ANT", "Unknown Ext"}) {
    HeldAntenna antenna(MakeRecord(name, "", kNumber));
    int id = 0;
    char title[kPhaseCenterTitleSize];
    EXPECT_EQ(antenna->GetMethodAt(0, &id, title, sizeof title), 0) << name;
    EXPECT_EQ(id, kPhaseCenterMethodId) << name;
    EXPECT_STREQ(title, kTitle) << name;
  }
  EXPECT_EQ(LibraryCalls(), 0);
}

TEST_F(AntennaTest, GetMethodAtOutsideZeroToTenFails) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, -1, {1}));
  AnswerMethods();
  // The valid indices are 0 for the phase centre entry and 1 to 10 for the record's list, so -1
  // and 11 are the nearest values outside.
  for (int index : {-1, 11, INT_MIN, INT_MAX}) {
    int id = 77;
    char title[8] = "keep";
    EXPECT_EQ(antenna->GetMethodAt(index, &id, title, sizeof title), -1) << index;
    EXPECT_EQ(id, 77) << index;
    EXPECT_STREQ(title, "keep") << index;
  }
  EXPECT_EQ(LibraryCalls(), 0);
}

// Only the fixed range of 0 to 10 limits the index, not the list's end marker. Index 2 reads the
// second entry, -1, and passes it to the library, whose answer decides the outcome. A caller that
// wants real methods only has to stop at GetMethodCount.
TEST_F(AntennaTest, GetMethodAtPastTheListAsksTheLibraryWithTheEntry) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, -1, {4}));  // 4, -1, -1 ...
  FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t id, MeasurementMethodRecord* m) {
    *m = MakeMethod(0, 0, 0, "answered " + std::to_string(id));
    return 0;
  };
  int id = 0;
  char title[32];
  EXPECT_EQ(antenna->GetMethodAt(2, &id, title, sizeof title), 0);
  EXPECT_EQ(id, -1) << "the end marker itself";
  EXPECT_STREQ(title, "answered -1");
  // Reset also clears the call log, so the count checked below covers only the refused call.
  FakeLibrary::Instance().Reset();  // now the library refuses
  id = 99;
  EXPECT_EQ(antenna->GetMethodAt(3, &id, title, sizeof title), -1);
  EXPECT_EQ(id, 99);
  EXPECT_STREQ(title, "answered -1");
  ASSERT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdGetMethod), 1);
  EXPECT_EQ(FakeLibrary::Instance().CallsOf(pcvlib::kOrdGetMethod)[0].integer, -1);
}

TEST_F(AntennaTest, AMethodTitleThatFillsItsFieldEndsThere) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, -1, {2}));
  FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t, MeasurementMethodRecord* m) {
    *m = MakeMethod(0, 0, 0, "");
    // The title is filled after MakeMethod so that no terminator is left in it; the antenna has to
    // stop at the field's width.
    std::memset(m->title, 'T', sizeof m->title);
    return 0;
  };
  int id = 0;
  char title[200];
  EXPECT_EQ(antenna->GetMethodAt(1, &id, title, sizeof title), 0);
  EXPECT_EQ(std::string(title), std::string(kMethodTitleSize, 'T'));
}

TEST_F(AntennaTest, GetMethodNameFindsTheEntryWithTheId) {
  AnswerMethods();
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, -1, {3, 5}));
  char title[kMethodTitleSize];
  // The phase centre entry is found by its id like any other, and its title comes from the shared
  // buffer.
  EXPECT_EQ(antenna->GetMethodName(kPhaseCenterMethodId, title, sizeof title), 0);
  EXPECT_STREQ(title, kTitle);
  EXPECT_EQ(antenna->GetMethodName(5, title, sizeof title), 0);
  EXPECT_STREQ(title, "Method 5");
  // Id 7 is in no entry, so the search runs out of entries and leaves an empty text. That differs
  // from a search broken off by a failed read, after which the buffer keeps the last title.
  EXPECT_EQ(antenna->GetMethodName(7, title, sizeof title), -1);
  EXPECT_STREQ(title, "") << "no entry matched";
}

TEST_F(AntennaTest, GetMethodNameStopsAtAFailedProbeKeepingTheLastTitle) {
  FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t id, MeasurementMethodRecord* m) {
    // Entry 0 needs no library call, entry 1 (method 3) succeeds and entry 2 (method 5) fails. The
    // search ends there, so method 6 is not reached although the list contains it.
    if (id != 3) return -1;
    *m = MakeMethod(0, 0, 0, "Method 3");
    return 0;
  };
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, -1, {3, 5, 6}));
  char title[kMethodTitleSize];
  EXPECT_EQ(antenna->GetMethodName(6, title, sizeof title), -1);
  EXPECT_STREQ(title, "Method 3");
  EXPECT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdGetMethod), 2) << "stopped at the probe of 5";
}

// ---- GetMethodId ----------------------------------------------------------

struct MethodIdCase {
  const char* name;
  const char* recordName;
  int defaultMethod;
  int selector;
  // INT_MIN can serve as the marker for a failed read because the attribute has only 16 bits and
  // cannot hold that value.
  int attribute9;  // INT_MIN: the read fails
  int result;
  int id;          // 42 stays when untouched
};

// Names the case in test listings.
void PrintTo(const MethodIdCase& c, std::ostream* out) { *out << c.name; }

class GetMethodIdTest : public AntennaTest, public testing::WithParamInterface<MethodIdCase> {};

TEST_P(GetMethodIdTest, SelectsTheId) {
  const MethodIdCase& c = GetParam();
  // Without a handler the freshly reset fake refuses the read, which is how the failing case is
  // produced.
  if (c.attribute9 != INT_MIN) AnswerIntegerAttribute(kAttrPhaseCenterMethod, static_cast<int16_t>(c.attribute9));
  HeldAntenna antenna(MakeRecord(c.recordName, "", kNumber, c.defaultMethod));
  int id = 42;
  EXPECT_EQ(antenna->GetMethodId(c.selector, &id), c.result);
  EXPECT_EQ(id, c.id);
}

// Selector 0 gives the record's default, with a negative default turned into 0; selector 1 gives
// attribute 9 with its sign kept; selector 2 gives 255. The other selectors tried return -2 and
// leave the output alone. For the unknown antenna the answer is id 0 with success, even for
// selector 3, so that check comes before the selector is judged.
INSTANTIATE_TEST_SUITE_P(
    Selectors, GetMethodIdTest,
    testing::Values(MethodIdCase{"default", "ANT", 4, 0, INT_MIN, 0, 4},
                    MethodIdCase{"negative_default_is_0", "ANT", -1, 0, INT_MIN, 0, 0},
                    MethodIdCase{"attribute_9", "ANT", 4, 1, 6, 0, 6},
                    MethodIdCase{"attribute_9_negative_widened", "ANT", 4, 1, -3, 0, -3},
                    MethodIdCase{"attribute_9_fails", "ANT", 4, 1, INT_MIN, -1, 42},
                    MethodIdCase{"phase_centre_entry", "ANT", 4, 2, INT_MIN, 0, 255},
                    MethodIdCase{"selector_3", "ANT", 4, 3, INT_MIN, -2, 42},
                    MethodIdCase{"selector_minus_1", "ANT", 4, -1, INT_MIN, -2, 42},
                    MethodIdCase{"selector_int_min", "ANT", 4, INT_MIN, INT_MIN, -2, 42},
                    MethodIdCase{"selector_int_max", "ANT", 4, INT_MAX, INT_MIN, -2, 42},
                    MethodIdCase{"unknown_selector_3", "UNKNOWN EXT", 4, 3, 6, 0, 0},
                    MethodIdCase{"unknown_selector_1", "Unknown Ext", 4, 1, 6, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The height operations ---------------------------------------------------

enum class HeightOp { kConvert, kConvertMethod, kSlant };

// The method each operation calls; names the case in test listings.
const char* HeightOpName(HeightOp op) {
  // There is no default label, so a compiler can warn when a new operation is added without a
  // name.
  switch (op) {
    case HeightOp::kConvert: return "ConvertHeight";
    case HeightOp::kConvertMethod: return "ConvertMethodHeight";
    case HeightOp::kSlant: return "SlantToVertical";
  }
  return "";
}

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as HeightOp.
void PrintTo(HeightOp op, std::ostream* out) { *out << HeightOpName(op); }

// Gives the three operations one call shape, so the rules they share for method ids are written
// once and run for each of them.
int CallHeight(CAntenna* antenna, HeightOp op, double* result, double height, int id) {
  switch (op) {
    case HeightOp::kConvert: return antenna->ConvertHeight(result, height, id);
    case HeightOp::kConvertMethod: return antenna->ConvertMethodHeight(result, height, id);
    case HeightOp::kSlant: return antenna->SlantToVertical(result, height, id);
  }
  return 0;
}

class HeightIdTest : public AntennaTest, public testing::WithParamInterface<HeightOp> {};

TEST_P(HeightIdTest, RejectsIdsOutsideMinusOneToNineAnd255) {
  AnswerMethods();
  // Both conversions accept anything, so a -1 below has to come from the antenna's own check of
  // the id.
  FakeLibrary::Instance().convertHeight = [](double h, double* r, const AntennaRecord*, int) { *r = h; return 0; };
  FakeLibrary::Instance().convertMethodHeight = [](double h, double* r, const MeasurementMethodRecord*) { *r = h; return 0; };
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  // The first four values are the direct neighbours of the accepted ids: -2 and 10 around the
  // range, 254 and 256 around 255.
  for (int id : {-2, 10, 254, 256, INT_MIN, INT_MAX}) {
    double result = kUntouched;
    EXPECT_EQ(CallHeight(antenna.get(), GetParam(), &result, 1.5, id), -1) << "id " << id;
    EXPECT_EQ(result, kUntouched) << "id " << id;
  }
  // The id is checked before the library is involved, so a rejected call leaves no trace in the
  // log.
  EXPECT_EQ(LibraryCalls(), 0);
}

TEST_P(HeightIdTest, MinusOneStandsForTheDefaultMethod) {
  AnswerMethods();
  FakeLibrary::Instance().convertHeight = [](double h, double* r, const AntennaRecord*, int) { *r = h; return 0; };
  FakeLibrary::Instance().convertMethodHeight = [](double h, double* r, const MeasurementMethodRecord*) { *r = h; return 0; };
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 7));
  double result = kUntouched;
  // The height also has to suit the slant operation: 4 + 1 = 5 is longer than the radius 3, so the
  // reduction succeeds.
  EXPECT_EQ(CallHeight(antenna.get(), GetParam(), &result, 4.0, -1), 0);
  const auto calls = FakeLibrary::Instance().Calls();
  ASSERT_FALSE(calls.empty());
  // The first call carries the method id for all three operations: ConvertHeight passes it
  // straight to the conversion, the other two use it to fetch the method's record.
  EXPECT_EQ(calls.front().integer, 7) << "the library is asked for the default method";
}

TEST_P(HeightIdTest, ALibraryFailureLeavesTheResultUntouched) {
  FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t, MeasurementMethodRecord* m) {
    *m = MakeMethod(3, 0, 1, "");
    return 0;
  };
  // The handler writes 9.0 and then reports failure, so the antenna must not pass the caller's
  // pointer on unguarded or copy the value before checking the status. The status is 1, which
  // shows that a positive value counts as failure too.
  FakeLibrary::Instance().convertHeight = [](double, double* r, const AntennaRecord*, int) { *r = 9.0; return 1; };
  FakeLibrary::Instance().convertMethodHeight = [](double, double* r, const MeasurementMethodRecord*) { *r = 9.0; return 1; };
  // The slant reduction is computed by the antenna itself, so the only library step that can fail
  // for it is fetching the method.
  if (GetParam() == HeightOp::kSlant) {
    FakeLibrary::Instance().getMethod = [](const AntennaRecord*, int16_t, MeasurementMethodRecord*) { return -1; };
  }
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  double result = kUntouched;
  EXPECT_EQ(CallHeight(antenna.get(), GetParam(), &result, 4.0, 3), -1);
  EXPECT_EQ(result, kUntouched);
}

INSTANTIATE_TEST_SUITE_P(Operations, HeightIdTest,
                         testing::Values(HeightOp::kConvert, HeightOp::kConvertMethod, HeightOp::kSlant),
                         [](const auto& param) { return std::string(HeightOpName(param.param)); });

// A height given for the phase centre entry needs no conversion, so it is returned unchanged,
// negative values included, and no handler is installed because no library call is expected.
TEST_F(AntennaTest, ConversionsPassThePhaseCentreHeightThrough) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  double result = 0.0;
  EXPECT_EQ(antenna->ConvertHeight(&result, 1.875, kPhaseCenterMethodId), 0);
  EXPECT_EQ(result, 1.875);
  result = 0.0;
  EXPECT_EQ(antenna->ConvertMethodHeight(&result, -2.5, kPhaseCenterMethodId), 0);
  EXPECT_EQ(result, -2.5);
  EXPECT_EQ(LibraryCalls(), 0);
}

TEST_F(AntennaTest, ConversionsHandTheLibraryItsArguments) {
  AnswerMethods();
  FakeLibrary::Instance().convertHeight = [](double h, double* r, const AntennaRecord*, int id) {
    *r = h * 10 + id;
    return 0;
  };
  FakeLibrary::Instance().convertMethodHeight = [](double h, double* r, const MeasurementMethodRecord* m) {
    *r = h + m->verticalOffset;
    return 0;
  };
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  double result = 0.0;
  EXPECT_EQ(antenna->ConvertHeight(&result, 1.5, 3), 0);
  // 1.5 * 10 + 3 = 18, so both the height and the method id reached the library unaltered.
  EXPECT_EQ(result, 18.0);
  EXPECT_EQ(FakeLibrary::Instance().CallsOf(pcvlib::kOrdConvertHeight)[0].address,
            &CAntennaProbe::Record(antenna.get()));
  EXPECT_EQ(antenna->ConvertMethodHeight(&result, 1.5, 4), 0);
  // The method's record is fetched first and then handed to the conversion; the offset 0.25 + 4
  // proves that it belongs to id 4.
  EXPECT_EQ(result, 1.5 + 4.25) << "the record of method 4";
}

struct SlantCase {
  const char* name;
  double height;
  int result;
  double vertical;  // kUntouched when the call fails
};

// Names the case in test listings.
void PrintTo(const SlantCase& c, std::ostream* out) { *out << c.name; }

class SlantTest : public AntennaTest, public testing::WithParamInterface<SlantCase> {};

// r = 3 and a = 1: s = height + 1 and the vertical height is sqrt(s^2 - 9)
// with the sign of s; the roots are exact.
TEST_P(SlantTest, ReducesTheSlantHeight) {
  AnswerMethods();
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  double result = kUntouched;
  EXPECT_EQ(antenna->SlantToVertical(&result, GetParam().height, 1), GetParam().result);
  EXPECT_EQ(result, GetParam().vertical);
}

// Height 4 gives s = 5 and sqrt(25 - 9) = 4, and height -6 gives s = -5 and so -4. Height 2 gives
// s = 3, where the root is exactly 0 and still valid. Height 1 gives s = 2, shorter than the
// radius, so there is no real root and the call fails; NaN must fail as well instead of passing
// through as a result.
INSTANTIATE_TEST_SUITE_P(Heights, SlantTest,
                         testing::Values(SlantCase{"s_5", 4.0, 0, 4.0}, SlantCase{"s_minus_5", -6.0, 0, -4.0},
                                         SlantCase{"s_3_gives_0", 2.0, 0, 0.0},
                                         SlantCase{"shorter_than_radius", 1.0, -1, kUntouched},
                                         SlantCase{"nan", std::numeric_limits<double>::quiet_NaN(), -1, kUntouched}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AntennaTest, SlantOfThePhaseCentreEntrySubtractsTheOffsetOfAttributeNine) {
  AnswerMethods();
  // Attribute 9 names method 6, whose offset is 6.25, so a height of 2 becomes -4.25. Neither the
  // radius nor the other length plays a part for this entry.
  AnswerIntegerAttribute(kAttrPhaseCenterMethod, 6);
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber, 2));
  double result = 0.0;
  EXPECT_EQ(antenna->SlantToVertical(&result, 2.0, kPhaseCenterMethodId), 0);
  EXPECT_EQ(result, 2.0 - 6.25);
  // Without attribute 9 the method is not known, so the call fails even though the methods
  // themselves can still be read.
  FakeLibrary::Instance().getAttribute = [](const AntennaRecord*, int, void*) { return -1; };
  result = kUntouched;
  EXPECT_EQ(antenna->SlantToVertical(&result, 2.0, kPhaseCenterMethodId), -1);
  EXPECT_EQ(result, kUntouched);
}

TEST_F(AntennaTest, SlantOfThePhaseCentreEntryUsesMethodZeroForTheUnknownAntenna) {
  AnswerMethods();
  HeldAntenna antenna(MakeRecord("Unknown Ext", "", kNumber, 2));
  double result = 0.0;
  // Method 0 has the offset 0.25, which gives 1.75. The id is fixed for this antenna, in line with
  // GetMethodId, so attribute 9 is not read.
  EXPECT_EQ(antenna->SlantToVertical(&result, 2.0, kPhaseCenterMethodId), 0);
  EXPECT_EQ(result, 2.0 - 0.25);
  EXPECT_EQ(FakeLibrary::Instance().CountOf(pcvlib::kOrdGetAttribute), 0);
}

// ---- Attributes ----------------------------------------------------------------

TEST_F(AntennaTest, IntegerAttributesAreWidenedAndTheFlagIsOneOnly) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  // A negative value shows that the 16 bits are extended with their sign; without it -300 would
  // arrive as 65236.
  AnswerIntegerAttribute(kAttrNumber, -300);
  int value = 0;
  EXPECT_EQ(antenna->GetNumberAttribute(&value), 0);
  EXPECT_EQ(value, -300);
  for (int16_t flag : {1, 2, 0, -1}) {
    AnswerIntegerAttribute(kAttrFlag, flag);
    // Starts as the opposite of the expected answer, so a call that writes nothing is noticed.
    bool result = flag != 1;
    EXPECT_EQ(antenna->GetFlagAttribute(&result), 0);
    EXPECT_EQ(result, flag == 1) << "flag " << flag;
  }
  FakeLibrary::Instance().getAttribute = [](const AntennaRecord*, int, void*) { return -1; };
  value = 42;
  EXPECT_EQ(antenna->GetNumberAttribute(&value), -1);
  EXPECT_EQ(value, 42);
  bool flag = true;
  EXPECT_EQ(antenna->GetFlagAttribute(&flag), -1);
  EXPECT_TRUE(flag);
}

TEST_F(AntennaTest, HasPhaseVariationAsksTheLibraryAndNeverFails) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  bool result = true;
  // The reset fake does not confirm a variation. The antenna reports that as a false answer with
  // status 0, not as an error.
  EXPECT_EQ(antenna->HasPhaseVariation(&result), 0);
  EXPECT_FALSE(result);
  // The library's status 0 means that a variation exists, so zero turns into true here.
  FakeLibrary::Instance().checkVariation = [](const AntennaRecord*) { return 0; };
  EXPECT_EQ(antenna->HasPhaseVariation(&result), 0);
  EXPECT_TRUE(result);
  EXPECT_EQ(FakeLibrary::Instance().CallsOf(pcvlib::kOrdCheckVariation).back().address,
            &CAntennaProbe::Record(antenna.get()));
}

TEST_F(AntennaTest, IsUnknownIgnoresCase) {
  // The last three names are a longer one, a shorter one and an empty one: the whole name has to
  // match, not just its beginning.
  for (const auto& [name, unknown] : std::vector<std::pair<const char*, bool>>{
           {"Unknown Ext", true}, {"UNKNOWN EXT", true}, {"unknown ext", true},
           {"Unknown External", false}, {"Unknown Ex", false}, {"", false}}) {
    // The holder ends with each pass, before the same number is used again; an antenna still alive
    // in the cache would keep its first record and so its first name.
    HeldAntenna antenna(MakeRecord(name, "", kNumber));
    bool result = !unknown;
    EXPECT_EQ(antenna->IsUnknown(&result), 0);
    EXPECT_EQ(result, unknown) << '"' << name << '"';
  }
}

// ---- Query and references ---------------------------------------------------------

TEST_F(AntennaTest, QueryReturnsNullForEveryId) {
  HeldAntenna antenna(MakeRecord("ANT", "", kNumber));
  for (int id : std::initializer_list<int>{0, 1, kNyRegistrarId, kNyAntennaFactoryId, kNySystemId, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(antenna->Query(id), nullptr) << "id " << id;
  }
}

// A release on an object whose count is already 0 is refused: the object is
// not destroyed and its count stays 0.
TEST_F(AntennaTest, AReleaseBeyondTheReferencesHeldIsRefused) {
  // A directly built antenna starts with a count of 0, unlike one from FindOrCreateAntenna, which
  // starts with 1. The negative number belongs to no table entry, so the cache plays no part in
  // this test.
  auto* antenna = new CAntenna(MakeRecord("ANT", "", -3));
  EXPECT_EQ(antenna->Release(), 0);
  // Release returns 0 both when it refuses and when it destroys, so the count has to be read to
  // tell them apart.
  EXPECT_EQ(CAntennaProbe::RefCount(antenna), 0) << "still alive, count unchanged";
  EXPECT_EQ(antenna->AddRef(), 1);
  EXPECT_EQ(antenna->Release(), 0);  // destroys it
}

// ---- The interface's order --------------------------------------------------------

// Calls through the independent declaration; the object is not of that
// type, which is the point, so the sanitizer's type check is off here.
__attribute__((no_sanitize("vptr"))) void CallEverySlot(hostview::AntennaSlots* slots) {
  char text[64];
  int id = 0;
  double result = 0.0;
  bool flag = false;

  EXPECT_EQ(slots->Query(kNySystemId), nullptr);
  // The caller hands over two references. Giving one back here tests the slot while the object
  // stays alive for the calls that follow.
  EXPECT_EQ(slots->Release(), 1) << "one of the two references";
  EXPECT_EQ(slots->GetText(kTextManufacturer, text, sizeof text), 0);
  EXPECT_STREQ(text, "Maker");
  EXPECT_EQ(slots->GetMethodName(5, text, sizeof text), 0);
  EXPECT_STREQ(text, "Method 5");
  EXPECT_EQ(slots->GetMethodAt(1, &id, text, sizeof text), 0);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(slots->GetMethodId(kSelectPhaseCenterEntry, &id), 0);
  EXPECT_EQ(id, 255);
  EXPECT_EQ(slots->GetMethodCount(&id), 0);
  EXPECT_EQ(id, 3);
  EXPECT_EQ(slots->ConvertHeight(&result, 1.0, 3), 0);
  // The fake adds 100 in one conversion and 200 in the other, so swapping the two neighbouring
  // slots would change the result.
  EXPECT_EQ(result, 101.0);
  EXPECT_EQ(slots->ConvertMethodHeight(&result, 1.0, 3), 0);
  EXPECT_EQ(result, 201.0);
  EXPECT_EQ(slots->SlantToVertical(&result, 4.0, 3), 0);
  EXPECT_EQ(result, 4.0);
  double c1 = 7.0, c2 = 7.0;
  EXPECT_EQ(slots->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2), -1) << "no table: no grid";
  EXPECT_EQ(c1, 7.0);
  EXPECT_EQ(slots->IsUnknown(&flag), 0);
  EXPECT_FALSE(flag);
  // The flag is set to the opposite of the expected answer before each of these calls, so a value
  // left by the previous slot cannot pass for a result.
  flag = true;
  EXPECT_EQ(slots->HasVariationGrid(&flag), 0);
  EXPECT_FALSE(flag);
  EXPECT_EQ(slots->GetNumberAttribute(&id), 0);
  EXPECT_EQ(id, 1234);
  flag = false;
  EXPECT_EQ(slots->HasPhaseVariation(&flag), 0);
  EXPECT_TRUE(flag);
  flag = false;
  EXPECT_EQ(slots->GetFlagAttribute(&flag), 0);
  EXPECT_TRUE(flag);
  // The second and last reference goes here and destroys the antenna, so the caller must not touch
  // it again.
  EXPECT_EQ(slots->Release(), 0);
}

TEST_F(AntennaTest, InterfaceOrderMatchesTheHostsDeclaration) {
  auto& fake = FakeLibrary::Instance();
  AnswerMethods();
  fake.getAttribute = [](const AntennaRecord*, int id, void* value) {
    if (id == kAttrManufacturer) std::strcpy(static_cast<char*>(value), "Maker");
    const int16_t number = id == kAttrNumber ? 1234 : id == kAttrFlag ? 1 : 4;
    // Only the integer attributes get these two bytes; writing them for the manufacturer would
    // overwrite the start of "Maker". Attribute 9 and the other unnamed ids select the value 4.
    if (id == kAttrNumber || id == kAttrFlag || id == kAttrPhaseCenterMethod) std::memcpy(value, &number, 2);
    return 0;
  };
  fake.convertHeight = [](double h, double* r, const AntennaRecord*, int) { *r = h + 100; return 0; };
  fake.convertMethodHeight = [](double h, double* r, const MeasurementMethodRecord*) { *r = h + 200; return 0; };
  fake.checkVariation = [](const AntennaRecord*) { return 0; };

  CAntenna* antenna = FindOrCreateAntenna(MakeRecord("ANT", "Second", kNumber, 3, {3, 5}));
  // Creation gave one reference and this adds the second; CallEverySlot gives both back, so there
  // is no release here.
  antenna->AddRef();
  // The inner cast selects the NyAntenna interface inside the object, and only that address is
  // reinterpreted. Reinterpreting the CAntenna pointer directly would depend on how the class is
  // laid out.
  CallEverySlot(reinterpret_cast<hostview::AntennaSlots*>(static_cast<NyAntenna*>(antenna)));
}

}  // namespace
