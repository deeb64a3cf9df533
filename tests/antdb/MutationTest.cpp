// Randomised bad files: every good fixture (each .atx and .pcv table and the
// catalogue) is damaged by a few random edits, opened, and, when it opens,
// read through every operation the component calls, into buffers of exactly
// the documented sizes. No damaged file may crash the library, hang it, make
// it read or write outside a buffer (the sanitizer build turns that into a
// failure) or break an invariant the component relies on.
//
// Each failure names GoogleTest's random seed, the case and its edits (a
// crash leaves the seed in the output and the damaged file behind): run the
// same test with --gtest_random_seed=SEED to replay it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AntdbTestSupport.h"
#include "antdb/PhaseModel.h"
#include "antdb/TableInfo.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TextDamage.h"

namespace antdb_test {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchDirectory;
using testsupport::Damage;
using Random = std::mt19937;

// Damaged cases per fixture. Each case costs two loads of the file (the open
// and the database check) and a walk over every antenna of every table:
// about 7 s for all fixtures together in a Debug build (at most 2 s for one),
// 22 s under the sanitizers (at most 6 s for one).
constexpr int kCasesPerFixture = 1500;
constexpr int kMaxEditsPerCase = 3;

// Aborts the process, naming the case, when one case runs longer than the
// limit: a hang then fails with the case to replay instead of stalling the
// run. Its thread only watches the clock; it never calls the library.
class HangWatchdog {
 public:
  explicit HangWatchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { Watch(); }) {}
  HangWatchdog(const HangWatchdog&) = delete;
  HangWatchdog& operator=(const HangWatchdog&) = delete;
  ~HangWatchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // A new case begins: its time starts now.
  void Begin(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = what;
    started_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stop_) {
      wake_.wait_for(lock, std::chrono::milliseconds(250));
      if (!stop_ && !what_.empty() && std::chrono::steady_clock::now() - started_ > limit_) {
        std::fprintf(stderr, "no answer within %lld s: %s\n", static_cast<long long>(limit_.count()), what_.c_str());
        std::abort();
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::string what_;
  std::chrono::steady_clock::time_point started_;
  std::thread thread_;  // last: it starts once everything above is set
};

// Reading a damaged database through every operation, checking what the
// component relies on. Buffers live on the heap at exactly their documented
// size, so the sanitizer sees any byte outside them, and are filled with a
// non-zero byte first, so a missing terminator shows.

constexpr char kFill = 'x';
const char* const kSystems[] = {nullptr, "Survey", "RINEX", "Velloran"};
const double kHeightsM[] = {1.8527, 0.0, -0.5, 1e300};

std::unique_ptr<char[]> Buffer(size_t size) {
  std::unique_ptr<char[]> buffer(new char[size]);
  std::memset(buffer.get(), kFill, size);
  return buffer;
}

template <typename Record>
std::unique_ptr<Record> FilledRecord() {
  auto record = std::make_unique<Record>();
  std::memset(static_cast<void*>(record.get()), kFill, sizeof(Record));
  return record;
}

bool Terminated(const char* field, size_t size) { return std::memchr(field, '\0', size) != nullptr; }

const char* SystemName(const char* system) { return system ? system : "(null)"; }

// The buffer size each attribute id calls for; 0 for ids that are not
// attributes (they must fail without writing a byte).
size_t AttributeSize(int id, bool* isText) {
  *isText = true;
  switch (id) {
    case kAttrManufacturer:
    case kAttrDisplayName:
    case kAttrCalibration:
    case kAttrSuffix:
      return kAttrTextSize;
    case kAttrShortCode:
      return kAttrShortCodeSize;
    case kAttrRemark:
      return kAttrRemarkSize;
    case kAttrNumber:
    case kAttrPhaseCenterMethod:
    case kAttrFlag:
      *isText = false;
      return sizeof(int16_t);
    default:
      *isText = false;
      return 0;
  }
}

void CheckAttributes(const AntennaRecord& record) {
  for (int id = -1; id <= 24; ++id) {
    bool isText = false;
    const size_t size = AttributeSize(id, &isText);
    std::unique_ptr<char[]> value = Buffer(size);
    const int result = PcvGetAttribute(&record, id, value.get());
    if (size == 0) {
      EXPECT_NE(result, 0) << "attribute id " << id << " is not an attribute";
      continue;
    }
    if (result != 0) continue;
    if (isText) {
      EXPECT_TRUE(Terminated(value.get(), size)) << "attribute " << id << " fills its " << size << " bytes";
      if (id == kAttrShortCode) {
        EXPECT_EQ(PcvNumberByCode(value.get()), record.number) << "code \"" << value.get() << "\"";
      }
    } else if (id == kAttrNumber) {
      int16_t number = 0;
      std::memcpy(&number, value.get(), sizeof number);
      EXPECT_EQ(number, record.number);
    }
  }
}

void CheckMethods(const AntennaRecord& record) {
  for (int16_t id = 0; id <= 9; ++id) {
    auto method = FilledRecord<MeasurementMethodRecord>();
    const bool known = PcvGetMethod(&record, id, method.get()) == 0;
    if (known) {
      EXPECT_TRUE(Terminated(method->title, kMethodTitleSize)) << "method " << id << " title";
    }
    for (double height : kHeightsM) {
      double byRecord = 0.0;
      double byMethod = 0.0;
      const bool convertedByRecord = PcvConvertHeight(height, &byRecord, &record, id) == 0;
      if (convertedByRecord) {
        EXPECT_TRUE(std::isfinite(byRecord)) << "method " << id << ", height " << height;
      }
      if (!known) {
        EXPECT_FALSE(convertedByRecord) << "method " << id << " converts but is not a method";
        continue;
      }
      // Both reduce with the same geometry: the results are the same bits.
      const bool convertedByMethod = PcvConvertMethodHeight(height, &byMethod, method.get()) == 0;
      EXPECT_EQ(convertedByRecord, convertedByMethod) << "method " << id << ", height " << height;
      if (convertedByRecord && convertedByMethod) {
        EXPECT_EQ(byRecord, byMethod) << "method " << id;
      }
    }
  }
  for (int32_t id : record.methods) {
    if (id < 0 || id > 9) break;
    auto method = FilledRecord<MeasurementMethodRecord>();
    EXPECT_EQ(PcvGetMethod(&record, static_cast<int16_t>(id), method.get()), 0) << "listed method " << id;
  }
}

// Reads every value of the grid, rows x columns as its header says.
void CheckGrid(const AntennaRecord& record, bool byDatabaseName) {
  const bool hasVariation = PcvCheckVariation(&record) == 0;
  auto grid = FilledRecord<PhaseGridRecord>();
  const bool filled = PcvGetVariationGrid(&record, grid.get()) == 0;
  EXPECT_EQ(filled, hasVariation) << "PcvCheckVariation and PcvGetVariationGrid disagree";
  if (!filled) return;
  const PhaseGridRecord& g = *grid;
  ASSERT_GT(g.elevStep, 0);
  ASSERT_GT(g.elevEnd, 0);
  ASSERT_GE(g.elevEnd, g.elevStart);
  ASSERT_NE(g.grid1, nullptr);
  if (g.hasSecondGrid) {
    ASSERT_NE(g.grid2, nullptr);
  }
  const int rows = (g.elevEnd - g.elevStart) / g.elevStep + 1;
  const int columns = g.azimuthStep <= 0 ? 1 : 360 / g.azimuthStep + 1;
  int notFinite = 0;
  for (int k = 0; k < 3; ++k) {
    notFinite += !std::isfinite(g.offset1[k]);
    if (g.hasSecondGrid) notFinite += !std::isfinite(g.offset2[k]);
  }
  for (int i = 0; i < rows * columns; ++i) {
    notFinite += !std::isfinite(g.grid1[i]);
    if (g.hasSecondGrid) notFinite += !std::isfinite(g.grid2[i]);
  }
  EXPECT_EQ(notFinite, 0) << "values that are not finite in a grid of " << rows << " x " << columns;

  if (!byDatabaseName) return;
  antdb::PhaseModel model;
  ASSERT_TRUE(antdb::FindPhaseModel(record.name, &model)) << "the grid has no model";
  EXPECT_EQ(model.elevStart, g.elevStart);
  EXPECT_EQ(model.elevEnd, g.elevEnd);
  EXPECT_EQ(model.elevStep, g.elevStep);
  EXPECT_EQ(model.rows, rows);
  EXPECT_EQ(model.columns, columns);
  EXPECT_EQ(model.first.valuesMm.size(), static_cast<size_t>(rows * columns));
}

void CheckAntenna(const char* system, const AntennaRecord& record) {
  SCOPED_TRACE(std::string("antenna \"") + std::string(record.name, strnlen(record.name, kAntennaNameSize)) +
               "\" in " + SystemName(system));
  ASSERT_TRUE(Terminated(record.name, kAntennaNameSize)) << "the name fills its field";
  ASSERT_TRUE(Terminated(record.longName, kAntennaLongNameSize)) << "the long name fills its field";

  auto found = FilledRecord<AntennaRecord>();
  std::memcpy(found->name, record.name, kAntennaNameSize);
  ASSERT_EQ(PcvFindByName(system, 0, found.get()), 0) << "an enumerated antenna is not found by its name";
  EXPECT_EQ(found->number, record.number);
  EXPECT_TRUE(Terminated(found->longName, kAntennaLongNameSize));

  std::unique_ptr<char[]> name = Buffer(kNumberNameSize);
  if (PcvNameByNumber(record.number, name.get()) == 0) {
    EXPECT_TRUE(Terminated(name.get(), kNumberNameSize));
  }
  std::unique_ptr<char[]> databaseName = Buffer(kAntennaNameSize);
  if (PcvResolveAlias(record.name, databaseName.get()) == 0) {
    EXPECT_TRUE(Terminated(databaseName.get(), kAntennaNameSize));
  }

  CheckAttributes(record);
  CheckMethods(record);
  CheckGrid(record, system == nullptr);
}

void CheckAntennas() {
  for (const char* system : kSystems) {
    int32_t cursor = 0;
    auto record = FilledRecord<AntennaRecord>();
    int count = 0;
    while (PcvNextAntenna(system, &cursor, record.get()) == 0) {
      ASSERT_LT(++count, 100000) << "the enumeration of " << SystemName(system) << " does not end";
      CheckAntenna(system, *record);
      if (testing::Test::HasFatalFailure()) return;
      std::memset(static_cast<void*>(record.get()), kFill, sizeof *record);
    }
  }
}

// The table list, each table made current in turn with every antenna read
// in it, and the list position and current table that are left.
void CheckTables() {
  std::vector<std::string> names;
  for (int selector = kEnumTablesFirst;; selector = kEnumTablesNext) {
    auto entry = FilledRecord<PhaseTableEntry>();
    if (PcvEnumTables(selector, entry.get()) != 0) break;
    ASSERT_TRUE(Terminated(entry->name, kTableNameFieldSize)) << "table entry " << names.size();
    ASSERT_TRUE(Terminated(entry->description, kTableDescriptionSize)) << "table entry " << names.size();
    EXPECT_LE(std::strlen(entry->name), static_cast<size_t>(kCurrentTableNameMax));
    names.push_back(entry->name);
    ASSERT_LT(names.size(), 1000u) << "the table list does not end";
  }
  const int tables = static_cast<int>(names.size());
  EXPECT_EQ(tables, antdb::TableCount());
  std::unique_ptr<char[]> current = Buffer(kCurrentTableNameSize);
  if (tables == 0) {
    EXPECT_NE(PcvGetCurrentTable(current.get()), 0) << "a current table in a database without tables";
    CheckAntennas();
    return;
  }
  for (int t = 0; t < tables; ++t) {
    SCOPED_TRACE("table " + std::to_string(t) + " \"" + names[static_cast<size_t>(t)] + "\"");
    ASSERT_EQ(PcvSelectTable(t), 0);
    std::memset(current.get(), kFill, kCurrentTableNameSize);
    ASSERT_EQ(PcvGetCurrentTable(current.get()), 0);
    ASSERT_TRUE(Terminated(current.get(), kCurrentTableNameMax + 1)) << "the current table name is over 20 bytes";
    EXPECT_EQ(std::string(current.get()), names[static_cast<size_t>(t)]);
    antdb::TableInfo info;
    ASSERT_TRUE(antdb::DescribeTable(t, &info));
    EXPECT_TRUE(info.current);
    CheckAntennas();
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_NE(PcvSelectTable(-1), 0);
  EXPECT_NE(PcvSelectTable(tables), 0);
}

// The fixtures and how a damaged copy of each becomes a database.

struct MutationInput {
  std::string name;     // the test's name
  std::string fixture;  // path under the fixture directory of the file that is damaged
};

void PrintTo(const MutationInput& input, std::ostream* out) { *out << input.fixture; }

// Every table fixture, and the catalogue.
std::vector<MutationInput> Inputs() {
  std::vector<MutationInput> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(ANTDB_FIXTURES_DIR)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".atx" && extension != ".pcv")) continue;
    const std::string file = entry.path().filename().string();
    inputs.push_back({entry.path().stem().string() + "_" + extension.substr(1), file});
  }
  std::sort(inputs.begin(), inputs.end(),
            [](const MutationInput& a, const MutationInput& b) { return a.name < b.name; });
  inputs.push_back({"catalogue", "catalogue/antennas.toml"});
  return inputs;
}

// Where the damaged text goes and what is opened. A table is opened as a
// file; the catalogue in a directory with good copies of the tables it names
// (its "../" paths made local).
class DamagedDatabase {
 public:
  // Sets *goodText to the fixture's text as it is to be damaged (for the
  // catalogue, with its table paths made local) and writes those tables.
  DamagedDatabase(const ScratchDirectory& scratch, const std::string& fixture, std::string* goodText)
      : scratch_(scratch) {
    *goodText = ReadFile(Fixture(fixture));
    isCatalogue_ = fs::path(fixture).filename() == "antennas.toml";
    if (!isCatalogue_) {
      fileName_ = "damaged" + fs::path(fixture).extension().string();
      return;
    }
    fileName_ = "antennas.toml";
    for (size_t at = goodText->find("\"../"); at != std::string::npos; at = goodText->find("\"../")) {
      goodText->erase(at + 1, 3);
      const std::string table = goodText->substr(at + 1, goodText->find('"', at + 1) - at - 1);
      scratch_.Write(table, ReadFile(Fixture(table)));
    }
  }

  // Writes `text` and returns the path to open.
  std::string Write(const std::string& text) const {
    const fs::path file = scratch_.Write(fileName_, text);
    return isCatalogue_ ? scratch_.Path().string() : file.string();
  }

 private:
  const ScratchDirectory& scratch_;
  bool isCatalogue_ = false;
  std::string fileName_;
};

class DamagedFixture : public testing::TestWithParam<MutationInput> {};

TEST_P(DamagedFixture, NeverCrashesAndKeepsTheInvariants) {
  const unsigned seed = static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed());
  Random random(seed);
  ScratchDirectory scratch;
  std::string good;
  const DamagedDatabase database(scratch, GetParam().fixture, &good);
  ASSERT_EQ(PcvOpen(database.Write(good).c_str()), 0) << "the undamaged fixture does not open";
  // A crash ends the process before any failure message: this line and the
  // damaged file, left behind in the scratch directory, say what to replay.
  std::printf("--gtest_random_seed=%u; the case being read is written to %s\n", seed, scratch.Path().string().c_str());
  std::fflush(stdout);

  HangWatchdog watchdog(std::chrono::seconds(60));
  int opened = 0;
  for (int n = 0; n < kCasesPerFixture && !HasFailure(); ++n) {
    std::string text = good;
    const std::string edits = Damage(text, random, kMaxEditsPerCase);
    const std::string what = "--gtest_random_seed=" + std::to_string(seed) + ", " + GetParam().fixture + " case " +
                             std::to_string(n) + ": " + edits;
    SCOPED_TRACE(what);
    watchdog.Begin(what);
    const std::string path = database.Write(text);
    const bool opens = PcvOpen(path.c_str()) == 0;
    EXPECT_EQ(antdb::CheckDatabase(path.c_str()).opens, opens) << "the check and the open disagree";
    if (!opens) continue;
    ++opened;
    CheckTables();
  }
  // Damaged files that still open are what reaches the deep reading above.
  if (!HasFailure()) {
    EXPECT_GT(opened, kCasesPerFixture / 10) << "too few damaged files opened to exercise the reading";
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFixture, testing::ValuesIn(Inputs()),
                         [](const testing::TestParamInfo<MutationInput>& param) { return param.param.name; });

}  // namespace
}  // namespace antdb_test
