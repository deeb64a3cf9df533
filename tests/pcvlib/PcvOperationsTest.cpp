// The component's table of library operations: every ordinal reaches the
// library operation of the same number, and an unbound table fails calls
// instead of jumping through null.
#include "pcvlib/PcvOperations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/DynamicLibrary.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;

// The fake's file (libpcvfake.so, libpcvfake.dll), which this test links.
const char kFakeFile[] = PCVFAKE_FILE;

// An export of the fake, by name.
void* FakeExport(const char* name) {
  // Loaded on the first call and kept for the rest of the process, so the addresses handed out
  // stay valid while the table is bound to them.
  static const platform::LibraryHandle fake = platform::LoadLibraryFile(kFakeFile);
  return platform::LibraryExport(fake, name);
}

// One library operation: the number and name it must have, and a call that reaches it through its
// wrapper. The result of the call matters only in the unbound test.
struct OperationCase {
  int ordinal;
  const char* name;
  std::function<int()> call;  // calls the wrapper with harmless arguments
};

// Arguments shared by the calls below. They are not reset between tests, so a test that depends on
// a value here must set it first.
AntennaRecord g_record;
MeasurementMethodRecord g_method;
PhaseGridRecord g_grid;
PhaseTableEntry g_entry;
char g_buffer[64];
int32_t g_cursor;
double g_result;

// The ordinals have gaps, such as 4 and 9. The tests loop over these rows, so a new operation is
// exercised only once it has a row here.
const OperationCase kOperations[] = {
    {3, "PcvGetAttribute", [] { return pcvlib::PcvGetAttribute(&g_record, 2, g_buffer); }},
    {5, "PcvNextAntenna", [] { return pcvlib::PcvNextAntenna(nullptr, &g_cursor, &g_record); }},
    {6, "PcvGetMethod", [] { return pcvlib::PcvGetMethod(&g_record, 1, &g_method); }},
    {7, "PcvNameByNumber", [] { return pcvlib::PcvNameByNumber(3, g_buffer); }},
    {8, "PcvNumberByCode", [] { return pcvlib::PcvNumberByCode("AB"); }},
    {10, "PcvFindByName", [] { return pcvlib::PcvFindByName(nullptr, 0, &g_record); }},
    {11, "PcvConvertHeight", [] { return pcvlib::PcvConvertHeight(1.0, &g_result, &g_record, 0); }},
    {14, "PcvGetVariationGrid", [] { return pcvlib::PcvGetVariationGrid(&g_record, &g_grid); }},
    {30, "PcvCheckVariation", [] { return pcvlib::PcvCheckVariation(&g_record); }},
    {32, "PcvResolveAlias", [] { return pcvlib::PcvResolveAlias("X", g_buffer); }},
    {37, "PcvIsOpen", [] { return pcvlib::PcvIsOpen(); }},
    {39, "PcvOpen", [] { return pcvlib::PcvOpen("/db"); }},
    {41, "PcvConvertMethodHeight", [] { return pcvlib::PcvConvertMethodHeight(1.0, &g_result, &g_method); }},
    {42, "PcvSelectTable", [] { return pcvlib::PcvSelectTable(1); }},
    {43, "PcvGetCurrentTable", [] { return pcvlib::PcvGetCurrentTable(g_buffer); }},
    {44, "PcvEnumTables", [] { return pcvlib::PcvEnumTables(9, &g_entry); }},
};

class PcvOperationsTest : public ::testing::Test {
 protected:
  // Every test starts with a reset fake and a bound table, so one that unbinds or half-binds the
  // table does not affect the next.
  void SetUp() override {
    FakeLibrary::Instance().Reset();
    ASSERT_TRUE(pcvlib::BindLibrary(kFakeFile));
  }
};

TEST_F(PcvOperationsTest, EveryOrdinalHasItsLibraryName) {
  int named = 0;
  for (const OperationCase& operation : kOperations) {
    EXPECT_STREQ(pcvlib::OperationName(operation.ordinal), operation.name) << operation.ordinal;
  }
  // Starts below zero and ends one past the highest ordinal, so both out-of-range sides are asked
  // as well. A name given to a gap would raise the count above the number of operations.
  for (int ordinal = -1; ordinal <= pcvlib::kHighestOrdinal + 1; ++ordinal) {
    if (pcvlib::OperationName(ordinal) != nullptr) ++named;
  }
  EXPECT_EQ(named, pcvlib::kOperationCount);
}

TEST_F(PcvOperationsTest, EachWrapperCallsTheOperationOfItsOrdinal) {
  for (const OperationCase& operation : kOperations) {
    // Without this the log would still hold the earlier rows' calls, and the one-element
    // comparison below would fail from the second row on.
    FakeLibrary::Instance().ClearLog();
    operation.call();
    ASSERT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{operation.ordinal}) << operation.name;
  }
}

TEST_F(PcvOperationsTest, ArgumentsArriveInTheLibrarysOrder) {
  FakeLibrary& fake = FakeLibrary::Instance();
  // The wrapper takes the result before the record, but the log must show the record as the first
  // address and the result as the second.
  pcvlib::PcvConvertHeight(1.25, &g_result, &g_record, 7);
  pcvlib::PcvGetMethod(&g_record, 4, &g_method);
  // The record passed to PcvFindByName carries a search key in its name, so it is filled before
  // the call and expected back as the second text.
  std::strcpy(g_record.name, "KEY");
  pcvlib::PcvFindByName("RINEX", 0, &g_record);
  const auto& calls = fake.Calls();
  // Stops here on a wrong count, since the checks below index the log.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].real, 1.25);
  EXPECT_EQ(calls[0].integer, 7);
  EXPECT_EQ(calls[0].address, &g_record);
  EXPECT_EQ(calls[0].address2, &g_result);
  EXPECT_EQ(calls[1].integer, 4);
  EXPECT_EQ(calls[1].address2, &g_method);
  EXPECT_EQ(calls[2].text, std::string("RINEX"));
  EXPECT_EQ(calls[2].text2, std::string("KEY"));
}

TEST_F(PcvOperationsTest, UnboundTableFailsEveryCallWithoutCallingAnything) {
  pcvlib::Unbind();
  EXPECT_FALSE(pcvlib::IsBound());
  for (const OperationCase& operation : kOperations) {
    // PcvIsOpen answers a question, so unbound it gives 0, not open, where the others give the
    // error value -1.
    const int expected = operation.ordinal == pcvlib::kOrdIsOpen ? 0 : -1;
    EXPECT_EQ(operation.call(), expected) << operation.name;
  }
  // An empty log shows that the values came from the wrappers themselves and not from the fake.
  EXPECT_TRUE(FakeLibrary::Instance().Calls().empty());
}

TEST_F(PcvOperationsTest, LibraryThatDoesNotLoadLeavesTheTableUnbound) {
  // SetUp has already bound the fake, so this also shows that a failed load drops the earlier
  // binding. The later bind shows that the failure does not last.
  EXPECT_FALSE(pcvlib::BindLibrary("libno-such-antenna-library.so"));
  EXPECT_FALSE(pcvlib::IsBound());
  EXPECT_EQ(pcvlib::PcvOpen("/db"), -1);
  ASSERT_TRUE(pcvlib::BindLibrary(kFakeFile));
  EXPECT_TRUE(pcvlib::IsBound());
}

TEST_F(PcvOperationsTest, ResolverThatMissesAnExportLeavesOnlyThatOneUnbound) {
  const bool complete = pcvlib::Bind(
      [](const char* name, void*) -> void* {
        // Compares the characters, since equal names need not share one address.
        if (std::string(name) == "PcvSelectTable") return nullptr;
        return FakeExport(name);
      },
      nullptr);
  // One missing export makes the whole bind count as incomplete, yet the operations that were
  // found remain callable.
  EXPECT_FALSE(complete);
  EXPECT_FALSE(pcvlib::IsBound());
  EXPECT_EQ(pcvlib::PcvSelectTable(0), -1);
  EXPECT_EQ(pcvlib::PcvOpen("/db"), 0);  // bound to the fake's default
  // Only PcvOpen is logged: the call to PcvSelectTable returned -1 without reaching the fake.
  EXPECT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{pcvlib::kOrdOpen});
}

}  // namespace
