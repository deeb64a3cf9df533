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
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "AntdbTestSupport.h"
#include "tests/support/DatabaseWalk.h"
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
    testsupport::WalkOpenDatabase([](const std::string& broken) { ADD_FAILURE() << broken; });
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
