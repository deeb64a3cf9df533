// Reads on one handle from several threads at once, and handles opened and
// closed on several threads: what AntennaDatabase.h promises. Run under
// ThreadSanitizer by scripts/test.sh; in the ordinary build it checks that
// every thread gets the answers of one thread alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "antdb/AntennaDatabase.h"

namespace {

// Compares what threads get from the C interface with what one thread must get. Ask runs one fixed
// round of reads on a handle and packs the outcome into an Answers, so a whole round can be
// compared at once. The first test shares one open handle among the threads; the second lets each
// thread open, read and close handles of its own. Results go into vectors sized before the threads
// start, one element per thread, and are read after the joins, so the test needs no lock.
constexpr int kThreads = 8;

struct Answers {
  bool found = false;
  std::vector<double> corrections;
  bool satelliteFound = false;
};

// Lookups and corrections over a sweep of directions.
Answers Ask(const antdb_database* db) {
  Answers answers;
  const antdb_antenna* antenna = nullptr;
  unsigned used = 0;
  answers.found = antdb_find_receiver(db, "TSTAZI", "SCIS", "12345", ANTDB_ANY_TABLE, ANTDB_RADOME_FALLBACK,
                                      &antenna, &used) == ANTDB_OK;
  if (!answers.found) return answers;
  std::vector<double> elevations;
  std::vector<double> azimuths;
  for (int k = 0; k < 500; ++k) {
    elevations.push_back(k * 0.18);
    // The sweep runs from 0 to 499 * 0.18 = 89.82 degrees of elevation and from 0 to 499 * 0.72 =
    // 359.28 of azimuth, short of the zenith and of a full turn.
    azimuths.push_back(k * 0.72);
  }
  answers.corrections.resize(elevations.size());
  if (antdb_corrections(antenna, "G01", ANTDB_ELEVATION, elevations.size(), elevations.data(), azimuths.data(),
                        answers.corrections.data()) != ANTDB_OK) {
    // Emptied on failure, so that the size check against 500 in the first test catches it.
    answers.corrections.clear();
  }
  const antdb_epoch at{2001, 1, 1, 0, 0, 0.0};
  const antdb_antenna* satellite = nullptr;
  answers.satelliteFound = antdb_find_satellite_svn(db, 'G', 32, &at, &satellite) == ANTDB_OK;
  // A failure's message is the thread's own.
  antdb_offset(antenna, "X01", nullptr);
  if (std::string(antdb_last_error()).find("X01") == std::string::npos) answers.found = false;
  return answers;
}

TEST(HandleThreads, ReadsOnOneHandleAgreeWithOneThread) {
  antdb_database* db = nullptr;
  ASSERT_EQ(antdb_open(ANTDB_CALIBRATIONS_FILE, &db), ANTDB_OK) << antdb_last_error();
  // Taken before any thread starts, as the measure for the threads' answers; the corrections must
  // then match it exactly, without a tolerance.
  const Answers alone = Ask(db);
  ASSERT_TRUE(alone.found);
  ASSERT_EQ(alone.corrections.size(), 500u);
  ASSERT_TRUE(alone.satelliteFound);

  std::vector<Answers> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) answers[static_cast<size_t>(t)] = Ask(db);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(answers[static_cast<size_t>(t)].found) << "thread " << t;
    EXPECT_EQ(answers[static_cast<size_t>(t)].corrections, alone.corrections) << "thread " << t;
    EXPECT_TRUE(answers[static_cast<size_t>(t)].satelliteFound) << "thread " << t;
  }
  antdb_close(db);
}

TEST(HandleThreads, HandlesOpenAndCloseOnSeveralThreads) {
  std::vector<int> opened(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        antdb_database* db = nullptr;
        if (antdb_open(t % 2 == 0 ? ANTDB_CALIBRATIONS_FILE : nullptr, &db) != ANTDB_OK) continue;
        // Even threads open the calibrations file and must find the antenna, odd ones open a null
        // path and must not. A failed open adds nothing, so its thread ends below 5.
        opened[static_cast<size_t>(t)] += Ask(db).found == (t % 2 == 0) ? 1 : 0;
        antdb_close(db);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(opened[static_cast<size_t>(t)], 5) << "thread " << t;
}

}  // namespace
