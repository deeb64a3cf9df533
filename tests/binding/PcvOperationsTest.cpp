// The component's table of library operations: every ordinal reaches the
// library operation of the same number, and an unbound table fails calls
// instead of jumping through null.
#include "binding/PcvOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;

struct OperationCase {
  int ordinal;
  const char* name;
  std::function<int()> call;  // calls the wrapper with harmless arguments
};

AntennaRecord g_record;
MeasurementMethodRecord g_method;
PhaseGridRecord g_grid;
PhaseTableEntry g_entry;
char g_buffer[64];
int32_t g_cursor;
double g_result;

const OperationCase kOperations[] = {
    {3, "PcvGetAttribute", [] { return pcvlib::CallPcvGetAttribute(&g_record, 2, g_buffer); }},
    {5, "PcvNextAntenna", [] { return pcvlib::CallPcvNextAntenna(nullptr, &g_cursor, &g_record); }},
    {6, "PcvGetMethod", [] { return pcvlib::CallPcvGetMethod(&g_record, 1, &g_method); }},
    {7, "PcvNameByNumber", [] { return pcvlib::CallPcvNameByNumber(3, g_buffer); }},
    {8, "PcvNumberByCode", [] { return pcvlib::CallPcvNumberByCode("AB"); }},
    {10, "PcvFindByName", [] { return pcvlib::CallPcvFindByName(nullptr, 0, &g_record); }},
    {11, "PcvConvertHeight",
     [] { return pcvlib::CallPcvConvertHeight(1.0, &g_result, &g_record, 0); }},
    {14, "PcvGetVariationGrid", [] { return pcvlib::CallPcvGetVariationGrid(&g_record, &g_grid); }},
    {30, "PcvCheckVariation", [] { return pcvlib::CallPcvCheckVariation(&g_record); }},
    {32, "PcvResolveAlias", [] { return pcvlib::CallPcvResolveAlias("X", g_buffer); }},
    {37, "PcvIsOpen", [] { return pcvlib::CallPcvIsOpen(); }},
    {39, "PcvOpen", [] { return pcvlib::CallPcvOpen("/db"); }},
    {41, "PcvConvertMethodHeight",
     [] { return pcvlib::CallPcvConvertMethodHeight(1.0, &g_result, &g_method); }},
    {42, "PcvSelectTable", [] { return pcvlib::CallPcvSelectTable(1); }},
    {43, "PcvGetCurrentTable", [] { return pcvlib::CallPcvGetCurrentTable(g_buffer); }},
    {44, "PcvEnumTables", [] { return pcvlib::CallPcvEnumTables(9, &g_entry); }},
};

constexpr size_t kLibraryOperationCount = 16;

// The fake's file (libpcvfake.so, libpcvfake.dll), which this test links.
// BindLibrary binds it by ordinal on Windows, by name elsewhere.
const char kFakeFile[] = PCVFAKE_FILE;

// An export of the fake, by name.
void* FakeExport(const char* name) {
  static const platform::LibraryHandle fake = platform::LoadLibraryFile(kFakeFile);
  return platform::LibraryExport(fake, name);
}

// Resolves only the export named by `wanted` (a C string), from the fake that
// this executable links.
void* ResolveOnly(const char* name, void* wanted) {
  return std::strcmp(name, static_cast<const char*>(wanted)) == 0 ? FakeExport(name)
                                                                   : nullptr;
}

// Resolves nothing and keeps every name it is asked for in `asked`
// (a std::vector<std::string>).
void* RecordNameAsked(const char* name, void* asked) {
  static_cast<std::vector<std::string>*>(asked)->push_back(name);
  return nullptr;
}

class PcvOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeLibrary::Instance().Reset();
    ASSERT_TRUE(pcvlib::BindLibrary(kFakeFile));
  }

  // The export that binding looks up for the entry of `operation`'s ordinal,
  // seen from outside: the one name of the table that, bound alone, makes
  // that ordinal's typed call reach the library. Null when no name does.
  // Leaves the table bound to that one export.
  static const char* NameBoundAt(const OperationCase& operation) {
    FakeLibrary& fake = FakeLibrary::Instance();
    for (const OperationCase& candidate : kOperations) {
      pcvlib::Bind(&ResolveOnly, const_cast<char*>(candidate.name));
      fake.ClearLog();
      operation.call();
      if (!fake.Calls().empty()) return candidate.name;
    }
    return nullptr;
  }

  // True when every typed call reaches the library. Each is called once; the
  // calls they make are taken off the fake's log again.
  static bool EveryOperationReachesTheLibrary() {
    FakeLibrary& fake = FakeLibrary::Instance();
    const std::vector<pcvfake::Call> logged = fake.Calls();
    bool every = true;
    for (const OperationCase& operation : kOperations) {
      const size_t before = fake.Calls().size();
      operation.call();
      if (fake.Calls().size() == before) every = false;
    }
    fake.ClearLog();
    for (const pcvfake::Call& call : logged) fake.Record(call);
    return every;
  }
};

TEST_F(PcvOperationsTest, EveryOrdinalHasItsLibraryName) {
  for (const OperationCase& operation : kOperations) {
    EXPECT_STREQ(NameBoundAt(operation), operation.name) << operation.ordinal;
  }
}

TEST_F(PcvOperationsTest, BindingAsksForTheSixteenExportsOnceEach) {
  std::vector<std::string> asked;
  EXPECT_FALSE(pcvlib::Bind(&RecordNameAsked, &asked));
  std::vector<std::string> expected;
  for (const OperationCase& operation : kOperations) expected.push_back(operation.name);
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(asked.size(), kLibraryOperationCount);
}

TEST_F(PcvOperationsTest, EachWrapperCallsTheOperationOfItsOrdinal) {
  for (const OperationCase& operation : kOperations) {
    FakeLibrary::Instance().ClearLog();
    operation.call();
    ASSERT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{operation.ordinal}) << operation.name;
  }
}

TEST_F(PcvOperationsTest, ArgumentsArriveInTheLibrarysOrder) {
  FakeLibrary& fake = FakeLibrary::Instance();
  pcvlib::CallPcvConvertHeight(1.25, &g_result, &g_record, 7);
  pcvlib::CallPcvGetMethod(&g_record, 4, &g_method);
  std::strcpy(g_record.name, "KEY");
  pcvlib::CallPcvFindByName("RINEX", 0, &g_record);
  const auto& calls = fake.Calls();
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
  EXPECT_FALSE(EveryOperationReachesTheLibrary());
  for (const OperationCase& operation : kOperations) {
    const int expected = operation.ordinal == pcvlib::kOrdIsOpen ? 0 : -1;
    EXPECT_EQ(operation.call(), expected) << operation.name;
  }
  EXPECT_TRUE(FakeLibrary::Instance().Calls().empty());
}

TEST_F(PcvOperationsTest, LibraryThatDoesNotLoadLeavesTheTableUnbound) {
  EXPECT_FALSE(pcvlib::BindLibrary("libno-such-antenna-library.so"));
  EXPECT_FALSE(EveryOperationReachesTheLibrary());
  EXPECT_EQ(pcvlib::CallPcvOpen("/db"), -1);
  ASSERT_TRUE(pcvlib::BindLibrary(kFakeFile));
  EXPECT_TRUE(EveryOperationReachesTheLibrary());
}

TEST_F(PcvOperationsTest, ResolverThatMissesAnExportLeavesOnlyThatOneUnbound) {
  const bool complete = pcvlib::Bind(
      [](const char* name, void*) -> void* {
        if (std::string(name) == "PcvSelectTable") return nullptr;
        return FakeExport(name);
      },
      nullptr);
  EXPECT_FALSE(complete);
  EXPECT_FALSE(EveryOperationReachesTheLibrary());
  EXPECT_EQ(pcvlib::CallPcvSelectTable(0), -1);
  EXPECT_EQ(pcvlib::CallPcvOpen("/db"), 0);  // bound to the fake's default
  EXPECT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{pcvlib::kOrdOpen});
}

// Binding by ordinal, as the Windows form binds its library: each ordinal
// asked for once, and the one the resolver misses stays unbound.
TEST_F(PcvOperationsTest, OrdinalResolverIsAskedForEachOrdinalOnceAndAMissStaysUnbound) {
  struct Asked {
    std::vector<int> ordinals;
  } asked;
  const bool complete = pcvlib::BindOrdinals(
      [](int ordinal, void* context) -> void* {
        static_cast<Asked*>(context)->ordinals.push_back(ordinal);
        if (ordinal == pcvlib::kOrdSelectTable) return nullptr;
        for (const OperationCase& operation : kOperations) {
          if (operation.ordinal == ordinal) return FakeExport(operation.name);
        }
        return nullptr;
      },
      &asked);
  EXPECT_FALSE(complete);
  std::vector<int> expected;
  for (const OperationCase& operation : kOperations) expected.push_back(operation.ordinal);
  std::sort(asked.ordinals.begin(), asked.ordinals.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(asked.ordinals, expected);
  EXPECT_EQ(pcvlib::CallPcvSelectTable(0), -1);
  EXPECT_EQ(pcvlib::CallPcvOpen("/db"), 0);
  EXPECT_EQ(FakeLibrary::Instance().Ordinals(), std::vector<int>{pcvlib::kOrdOpen});
}

}  // namespace
