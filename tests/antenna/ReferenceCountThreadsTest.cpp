// References of one antenna taken and given back on several threads at once:
// the count is the one state of the component that may change on more than
// one thread, so it must end exact. Built also with ThreadSanitizer
// (scripts/test.sh), which fails the run on any data race in the count.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "antenna/CAntenna.h"
#include "tests/antenna/CAntennaProbe.h"
#include "tests/antenna/HeldAntenna.h"
#include "tests/fake/FakeLibrary.h"

namespace {

using pcvfake::FakeLibrary;
using pcvfake::MakeRecord;
using testsupport::HeldAntenna;

constexpr int kThreads = 8;
constexpr int kRoundsPerThread = 20000;

TEST(ReferenceCountThreads, ReferencesTakenAndGivenBackConcurrentlyEndExact) {
  FakeLibrary::Instance().Reset();
  HeldAntenna held(MakeRecord("ANT", "", 42));
  ASSERT_EQ(CAntennaProbe::RefCount(held.get()), 1);
  CAntenna* antenna = held.get();
  NyAntenna* asHostSees = antenna;

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([antenna, asHostSees] {
      for (int round = 0; round < kRoundsPerThread; ++round) {
        antenna->AddRef();
        antenna->AddRef();
        asHostSees->Release();
        asHostSees->Release();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  // The held reference is the only one left; it still destroys the object
  // on its release at scope exit.
  EXPECT_EQ(CAntennaProbe::RefCount(antenna), 1);
}

}  // namespace
