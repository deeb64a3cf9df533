// The file-reading library: what opens, what is refused and why, without a
// byte read from anything that is not a regular file; reads at an offset
// that leave the running position alone; moves that hand the descriptor on.
#include "fileio/RegularFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "fileio/FileIdentity.h"
#include "fileio/PathText.h"
#include "tests/support/Fifo.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using fileio::FileProblem;
using fileio::RegularFile;
using testsupport::ScratchDirectory;

// Reads from the current position, not from the start, which lets a test see where earlier reads
// left the file. The loop ends on 0 or a negative result alike, so a failed read shows up as
// content that is too short.
std::string ReadAll(RegularFile& file) {
  std::string content;
  char buffer[3];  // smaller than the files, so that Read is called again
  // For an 11-byte file the results are 3, 3, 3, 2 and then 0.
  for (long long got; (got = file.Read(buffer, sizeof buffer)) > 0;) {
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

TEST(RegularFileTest, ARegularFileOpensWithItsSizeAndContent) {
  const ScratchDirectory scratch;
  const std::string path = fileio::TextOfPath(scratch.Write("table.atx", "ANTEX\r\nEND\n"));
  RegularFile file(path);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Problem(), FileProblem::kNone);
  // 5 + 2 for "ANTEX\r\n" and 3 + 1 for "END\n"; a text-mode conversion that dropped the CR would
  // give 10.
  EXPECT_EQ(file.Size(), 11u);
  EXPECT_EQ(ReadAll(file), "ANTEX\r\nEND\n");  // binary: the CR stays
  // A read of no bytes accepts a null buffer and is no error.
  EXPECT_EQ(file.Read(nullptr, 0), 0);
}

// The running position is 4 after the first Read. The two ReadAt calls fetch bytes 6 to 8 and 8 to
// 9, and ReadAll must still go on at "4"; had ReadAt moved the position, the last check would get
// a shorter text.
TEST(RegularFileTest, ReadAtLeavesThePositionOfReadAlone) {
  const ScratchDirectory scratch;
  RegularFile file(fileio::TextOfPath(scratch.Write("f", "0123456789")));
  ASSERT_TRUE(file.IsOpen());
  char first[4] = {};
  ASSERT_EQ(file.Read(first, 4), 4);
  char middle[3] = {};
  ASSERT_EQ(file.ReadAt(6, middle, 3), 3);
  EXPECT_EQ(std::string(middle, 3), "678");
  char tail[8] = {};
  // Eight bytes are asked for, but offset 8 of a 10-byte file leaves two.
  EXPECT_EQ(file.ReadAt(8, tail, sizeof tail), 2);  // short only at the end
  EXPECT_EQ(ReadAll(file), "456789");
}

// The name is a path below the scratch directory and also picks the set-up. An error number is
// expected where the path does not exist; a folder or FIFO does exist and is refused for its kind,
// with the number left at 0.
struct RefusedCase {
  const char* name;
  FileProblem problem;
  bool hasErrorNumber;
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, IsClosedAndSaysWhy) {
  const ScratchDirectory scratch;
  scratch.Write("present", "x");
  std::filesystem::create_directory(scratch.Path() / "folder");
  const std::string name = GetParam().name;
  // The FIFO is made for its own case alone, so a platform without FIFOs skips that case and still
  // runs the others.
  if (name == "fifo") {
    if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
    testsupport::MakeFifo(scratch.Path() / "fifo");  // no writer: an ordinary open would block
  }
  const RegularFile file(fileio::TextOfPath(scratch.Path() / name));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Problem(), GetParam().problem);
  // Just whether there is a number is compared; the test for a missing file below pins the value
  // itself.
  EXPECT_EQ(file.ErrorNumber() != 0, GetParam().hasErrorNumber);
  EXPECT_FALSE(file.OutOfDescriptors());
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedTest,
                         ::testing::Values(RefusedCase{"missing", FileProblem::kMissing, true},
                                           RefusedCase{"missing/below", FileProblem::kMissing, true},
                                           RefusedCase{"folder", FileProblem::kDirectory, false},
                                           RefusedCase{"fifo", FileProblem::kNotRegular, false}),
                         [](const ::testing::TestParamInfo<RefusedCase>& param) {
                           std::string name = param.param.name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "missing/below" becomes "missing_below".
                           for (char& c : name) c = c == '/' ? '_' : c;
                           return name;
                         });

TEST(RegularFileTest, AMissingFileReportsTheSystemsErrorNumber) {
  const ScratchDirectory scratch;
  const RegularFile file(fileio::TextOfPath(scratch.Path() / "missing"));
  EXPECT_EQ(file.ErrorNumber(), ENOENT);
}

// Both names exist on their platform, so the refusal comes from the kind of file and not from a
// missing path.
TEST(RegularFileTest, ADeviceIsNotARegularFile) {
#ifdef _WIN32
  const RegularFile file("NUL");
#else
  const RegularFile file("/dev/zero");  // would never end
#endif
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Problem(), FileProblem::kNotRegular);
}

TEST(RegularFileTest, AMoveHandsTheOpenFileOn) {
  const ScratchDirectory scratch;
  RegularFile source(fileio::TextOfPath(scratch.Write("a", "abc")));
  RegularFile moved(std::move(source));
  EXPECT_FALSE(source.IsOpen());  // NOLINT(bugprone-use-after-move): a moved-from file is closed
  ASSERT_TRUE(moved.IsOpen());
  // The target already has another file open, with 5 bytes. Size 3 and the content "abc"
  // afterwards show that the assignment replaced it, and that the position was still at the start
  // after two moves.
  RegularFile assigned(fileio::TextOfPath(scratch.Write("b", "other")));
  assigned = std::move(moved);
  ASSERT_TRUE(assigned.IsOpen());
  EXPECT_EQ(assigned.Size(), 3u);
  EXPECT_EQ(ReadAll(assigned), "abc");
}

TEST(RegularFileTest, TheIdentityOfTheOpenedFileIsThatOfItsPath) {
  const ScratchDirectory scratch;
  const std::string a = fileio::TextOfPath(scratch.Write("a", "1"));
  // The same content as the first file, so the two identities can differ only by the file itself.
  const std::string b = fileio::TextOfPath(scratch.Write("b", "1"));
  const RegularFile file(a);
  ASSERT_TRUE(file.IsOpen());
  // Stops the test before the optional is dereferenced below, which would be undefined if it were
  // empty.
  ASSERT_TRUE(fileio::IdentityOf(a).has_value());
  EXPECT_EQ(file.Identity(), *fileio::IdentityOf(a));
  EXPECT_FALSE(file.Identity() == *fileio::IdentityOf(b));
  EXPECT_FALSE(fileio::IdentityOf(fileio::TextOfPath(scratch.Path() / "missing")).has_value());
}

}  // namespace
