// Nothing the program reads can block it or make it read without end: a
// FIFO in each place where the program or the component opens a file is
// refused with a clear message (a FIFO with no writer blocks an ordinary
// open forever), and a file without line ends is refused after a bounded
// read. A hang is caught by the runner's kill after kRunLimitSeconds.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"
#include "tests/support/Fifo.h"
#include "tests/support/ScratchDirectory.h"

namespace programtest {
namespace {

void ExpectRefusedWithoutHanging(const ProgramRun& run, int status, const std::string& errPattern) {
  ASSERT_FALSE(run.timedOut) << "the program blocked";
  EXPECT_EQ(run.status, status) << run.err;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(errPattern))) << "stderr:\n" << run.err;
}

TEST(NonBlockingRead, RinexFifoIsRefused) {
  const testsupport::ScratchDirectory scratch;
  const std::filesystem::path fifo = scratch.Path() / "header.obs";
  if (!testsupport::MakeFifo(fifo)) GTEST_SKIP() << testsupport::kNoFifoOnWindows;
  ExpectRefusedWithoutHanging(RunAntfac({"--db", FixturePath("db").string(), "rinex", fifo.string()}),
                              1, "header\\.obs: cannot be opened for reading \\(not a regular file\\)");
}

// A sparse file of 1 GiB of zero bytes has no line end: the reader stops at
// the line-length bound instead of reading it whole.
TEST(NonBlockingRead, RinexFileWithoutLineEndsIsRefusedAfterABoundedRead) {
  const testsupport::ScratchDirectory scratch;
  const auto sparse = scratch.Path() / "zeros.obs";
  scratch.Write("zeros.obs", "");
  std::filesystem::resize_file(sparse, std::uintmax_t{1} << 30);
  ExpectRefusedWithoutHanging(RunAntfac({"--db", FixturePath("db").string(), "rinex", sparse.string()}),
                              1, "zeros\\.obs:1: the line is longer than 4096 bytes");
}

}  // namespace
}  // namespace programtest
