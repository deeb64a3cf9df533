// Opening the database: the title and path buffers, the "AntFac.ini"
// fallback in the working directory and then beside the executable, and the
// on-demand open. The library is the recording fake.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "antenna/PhaseCenterTitle.h"
#include "binding/PcvOperations.h"
#include "platform/ProcessPaths.h"
#include "shell/OpenDatabase.h"
#include "tests/fake/FakeLibrary.h"
#include "tests/support/Fifo.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestPlatform.h"

namespace {

using pcvfake::FakeLibrary;

// An "AntFac.ini" beside the test executable while the object lives.
class ExecutableDirectoryIni {
 public:
  // The temporary stream closes at the end of its statement, so the content is on file before the
  // test opens the database. Binary mode keeps CR and LF as the test wrote them.
  explicit ExecutableDirectoryIni(const std::string& content)
      : path(std::filesystem::path(platform::ExecutablePath()).parent_path() / "AntFac.ini") {
    std::ofstream(path, std::ios::binary) << content;
  }
  // A file left here would serve as a fallback in later tests that expect none. The error code
  // overload keeps a failed removal from throwing out of the destructor.
  ~ExecutableDirectoryIni() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }

 private:
  std::filesystem::path path;
};

// Every path the fake was asked to open, in order ("<null>" for null).
std::vector<std::string> OpenedPaths() {
  std::vector<std::string> paths;
  for (const pcvfake::Call& call : FakeLibrary::Instance().CallsOf(pcvlib::kOrdOpen)) {
    // A null path has no text in the log; the marker keeps it distinct from an empty path, which
    // stays "".
    paths.push_back(call.text ? *call.text : "<null>");
  }
  return paths;
}

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake.Reset();
    // Title and path are globals that the fake's Reset does not cover; cleared here, they show
    // only what the test itself caused.
    std::memset(PhaseCenterTitle, 0, sizeof PhaseCenterTitle);
    std::memset(DatabasePath, 0, sizeof DatabasePath);
  }
  // Only `path` opens.
  void OnlyOpens(const std::string& path) {
    // The path is captured by copy because the function is called after this method has returned.
    // The null check comes first, as a string must not be compared with a null pointer. 0 means
    // opened, -1 failed.
    fake.open = [path](const char* given) { return given && path == given ? 0 : -1; };
  }

  FakeLibrary& fake = FakeLibrary::Instance();
  testsupport::ScratchDirectory workDirectory{true};
};

// A successful open of the default clears the stored path, so "previous" must give way to an empty
// string.
TEST_F(DatabaseTest, NullPathOpensTheDefaultWithTheDefaultTitle) {
  std::strcpy(DatabasePath, "previous");
  EXPECT_TRUE(OpenDatabase(nullptr, nullptr));
  EXPECT_EQ(OpenedPaths(), std::vector<std::string>{"<null>"});
  EXPECT_STREQ(PhaseCenterTitle, "Antenna Phase Center");
  EXPECT_STREQ(DatabasePath, "");
}

TEST_F(DatabaseTest, GivenPathIsStoredWhenItOpens) {
  EXPECT_TRUE(OpenDatabase("/srv/antennas", "Titel"));
  EXPECT_STREQ(PhaseCenterTitle, "Titel");
  EXPECT_STREQ(DatabasePath, "/srv/antennas");
}

// No test asks for the path "nothing", so every open fails here. The title is stored regardless of
// the outcome, the path only after a success.
TEST_F(DatabaseTest, FailureWithoutFallbackFileKeepsThePathButStoresTheTitle) {
  std::strcpy(DatabasePath, "previous");
  OnlyOpens("nothing");
  EXPECT_FALSE(OpenDatabase("/bad", "New title"));
  EXPECT_EQ(OpenedPaths(), std::vector<std::string>{"/bad"});
  EXPECT_STREQ(PhaseCenterTitle, "New title");
  EXPECT_STREQ(DatabasePath, "previous");
}

// The given path is tried first and the file's first line second; DatabasePath then holds the path
// that opened, not the one that was asked for.
TEST_F(DatabaseTest, FallbackPathFromTheWorkingDirectoryOpens) {
  workDirectory.Write("AntFac.ini", "/fallback\n/ignored second line\n");
  OnlyOpens("/fallback");
  EXPECT_TRUE(OpenDatabase("/bad", nullptr));
  EXPECT_EQ(OpenedPaths(), (std::vector<std::string>{"/bad", "/fallback"}));
  EXPECT_STREQ(DatabasePath, "/fallback");
}

TEST_F(DatabaseTest, FallbackIsTriedForAFailedNullPathToo) {
  workDirectory.Write("AntFac.ini", "/fallback");
  OnlyOpens("/fallback");
  EXPECT_TRUE(OpenDatabase(nullptr, nullptr));
  EXPECT_EQ(OpenedPaths(), (std::vector<std::string>{"<null>", "/fallback"}));
  EXPECT_STREQ(DatabasePath, "/fallback");
}

// Two opens fail in turn, and neither path may replace the stored one.
TEST_F(DatabaseTest, FallbackPathThatFailsLeavesThePathUnchanged) {
  std::strcpy(DatabasePath, "previous");
  workDirectory.Write("AntFac.ini", "/also-bad\n");
  OnlyOpens("nothing");
  EXPECT_FALSE(OpenDatabase("/bad", nullptr));
  EXPECT_EQ(OpenedPaths(), (std::vector<std::string>{"/bad", "/also-bad"}));
  EXPECT_STREQ(DatabasePath, "previous");
}

// The search for a file ends at the first one found, whether or not its path opens. The path
// beside the executable would open here, so a wrong second read would show as a success.
TEST_F(DatabaseTest, OnlyTheWorkingDirectorysFileIsReadWhenBothExist) {
  workDirectory.Write("AntFac.ini", "/from-working-directory\n");
  ExecutableDirectoryIni besideExecutable("/from-executable-directory\n");
  OnlyOpens("/from-executable-directory");
  // The working directory's path fails and the other file is never tried.
  EXPECT_FALSE(OpenDatabase("/bad", nullptr));
  EXPECT_EQ(OpenedPaths(), (std::vector<std::string>{"/bad", "/from-working-directory"}));
}

// The CR LF ending must go completely: with a CR left on it, the path would not match the only one
// that opens.
TEST_F(DatabaseTest, FileBesideTheExecutableIsTheSecondPlace) {
  ExecutableDirectoryIni besideExecutable("/from-executable-directory\r\n");
  OnlyOpens("/from-executable-directory");
  EXPECT_TRUE(OpenDatabase("/bad", nullptr));
  EXPECT_STREQ(DatabasePath, "/from-executable-directory");
}

// A directory can exist under the file's name without being readable as a file, so the search has
// to move on to the second place instead of stopping.
TEST_F(DatabaseTest, DirectoryNamedLikeTheFileIsNotAFallbackFile) {
  std::filesystem::create_directory(workDirectory.Path() / "AntFac.ini");
  ExecutableDirectoryIni besideExecutable("/from-executable-directory\n");
  OnlyOpens("/from-executable-directory");
  EXPECT_TRUE(OpenDatabase("/bad", nullptr));
  EXPECT_STREQ(DatabasePath, "/from-executable-directory");
}

TEST_F(DatabaseTest, DirectoryInTheWorkingDirectoryAndNoOtherFileFails) {
  std::filesystem::create_directory(workDirectory.Path() / "AntFac.ini");
  OnlyOpens("nothing");
  EXPECT_FALSE(OpenDatabase("/bad", nullptr));
  // A single open shows that the directory did not yield an empty path, which would have been
  // tried as a second one.
  EXPECT_EQ(OpenedPaths(), std::vector<std::string>{"/bad"});
}

// The first line of the file and the path that the library is given.
struct LineCase {
  const char* label;
  // Holds the whole file, including what follows the first line, so that rows can show the rest is
  // ignored.
  std::string content;
  std::string expectedPath;
};

// Names the case in test listings.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.label; }

class FallbackLineTest : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override { FakeLibrary::Instance().Reset(); }
  testsupport::ScratchDirectory workDirectory{true};
};

// Takes the path from the file through both of its uses: the second open by the library and the
// copy in DatabasePath. For "/db\r\nmore\r\n" both must be "/db".
TEST_P(FallbackLineTest, FirstLineWithoutItsLineEndIsThePath) {
  const LineCase& c = GetParam();
  workDirectory.Write("AntFac.ini", c.content);
  // Fails only for the given path and accepts any other, even an empty one, so the fallback always
  // opens and its exact text can be compared.
  FakeLibrary::Instance().open = [](const char* path) { return path && std::strcmp(path, "/bad") == 0 ? -1 : 0; };
  EXPECT_TRUE(OpenDatabase("/bad", nullptr));
  const std::vector<std::string> paths = OpenedPaths();
  // Stops the test here if there was no second open, because the next line reads the second
  // element.
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1], c.expectedPath);
  EXPECT_EQ(std::string(DatabasePath), c.expectedPath);
}

// The rows cover three rules: a CR is dropped only directly before a line feed, an empty first
// line or file still counts as a path, and at most 1023 bytes are kept. With 1023 bytes before CR
// LF, the CR is byte 1024 and must neither enter the path nor push out its last byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, FallbackLineTest,
    ::testing::Values(LineCase{"LineFeed", "/db\nmore\n", "/db"},
                      LineCase{"CarriageReturnLineFeed", "/db\r\nmore\r\n", "/db"},
                      LineCase{"NoLineEnd", "/db", "/db"},
                      LineCase{"EmptyFirstLine", "\n/second\n", ""},
                      LineCase{"EmptyFile", "", ""},
                      LineCase{"CarriageReturnInsideTheLineStays", "/a\rb\n", "/a\rb"},
                      LineCase{"NonAsciiBytesPassUnchanged", "/daten/\xC3\xA9t\xE9\xFF\n",
                               "/daten/\xC3\xA9t\xE9\xFF"},
                      LineCase{"LineOf1023BytesIsKeptWhole", std::string(1023, 'p') + "\n",
                               std::string(1023, 'p')},
                      LineCase{"LongerLineGivesItsFirst1023Bytes", std::string(1500, 'q') + "\n",
                               std::string(1023, 'q')},
                      // The CR of the line end goes also when the line
                      // nearly or wholly fills the 1023 bytes.
                      LineCase{"LineOf1022BytesEndingInCrLf", std::string(1022, 'r') + "\r\nmore\n",
                               std::string(1022, 'r')},
                      LineCase{"LineOf1023BytesEndingInCrLf", std::string(1023, 's') + "\r\nmore\n",
                               std::string(1023, 's')},
                      LineCase{"CarriageReturnAtTheFilesEndStays", "/db\r", "/db\r"}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) { return std::string(caseInfo.param.label); });

// A FIFO with no writer would block an ordinary open forever: it counts as
// no file, and the second place is read.
TEST_F(DatabaseTest, FifoInTheWorkingDirectoryIsNotAFallbackFile) {
  if (!testsupport::kHasFifos) GTEST_SKIP() << testsupport::kNoFifos;
  testsupport::MakeFifo(workDirectory.Path() / "AntFac.ini");
  ExecutableDirectoryIni besideExecutable("/from-executable-directory\n");
  char buffer[kDatabasePathSize] = {};
  // Calls the reader directly, without a database open, so a block or a wrong choice of file shows
  // up here alone.
  EXPECT_TRUE(ReadFallbackPath(buffer, kDatabasePathSize));
  EXPECT_STREQ(buffer, "/from-executable-directory");
}

// A working directory that no longer exists has no path: it is skipped,
// never taken for the root directory, and the executable's directory is
// still tried. The root's own "AntFac.ini" shows the difference where the
// test may write one there.
TEST_F(DatabaseTest, UndeterminableWorkingDirectoryIsSkipped) {
  if (testsupport::kOnWindows) {
    GTEST_SKIP() << "Windows does not remove a directory that a process works in: the working directory always has a path";
  }
  const std::filesystem::path rootFile = "/AntFac.ini";
  // The existence check comes first, so a file already at the root is neither overwritten nor
  // later removed. Where the root is not writable the stream reports failure, and the test goes on
  // without that file.
  const bool rootWritten = !std::filesystem::exists(rootFile) &&
                           static_cast<bool>(std::ofstream(rootFile, std::ios::binary) << "/from-root\n");
  {
    const testsupport::ScratchDirectory doomed{true};
    // Removes the directory while the process still works in it, which leaves the process without
    // a path for its working directory.
    std::filesystem::remove(doomed.Path());
    // Checks the precondition: if a path were still reported, the rest would pass without testing
    // the skip.
    ASSERT_TRUE(platform::CurrentDirectory().empty()) << "the working directory still has a path";
    ExecutableDirectoryIni besideExecutable("/from-executable-directory\n");
    char buffer[kDatabasePathSize] = {};
    const bool found = ReadFallbackPath(buffer, kDatabasePathSize);
    EXPECT_TRUE(found);
    EXPECT_STREQ(buffer, "/from-executable-directory");
  }
  // Removes the file only if this test created it.
  if (rootWritten) std::filesystem::remove(rootFile);
}

// The size passed counts the terminator: 5 leaves room for the four bytes "/a/l" and the zero. The
// sixth byte is not offered to the function, and its '#' must survive.
TEST_F(DatabaseTest, ReadFallbackPathCopiesBoundedIntoTheCallersBuffer) {
  workDirectory.Write("AntFac.ini", "/a/long/path\n");
  char small[6];
  std::memset(small, '#', sizeof small);
  EXPECT_TRUE(ReadFallbackPath(small, 5));
  EXPECT_STREQ(small, "/a/l");
  EXPECT_EQ(small[5], '#');
}

// Without a file the caller's buffer keeps its old content, so only the return value tells whether
// it holds a fallback path.
TEST_F(DatabaseTest, ReadFallbackPathWithoutAnyFileIsFalse) {
  char buffer[kDatabasePathSize] = "untouched";
  EXPECT_FALSE(ReadFallbackPath(buffer, kDatabasePathSize));
  EXPECT_STREQ(buffer, "untouched");
}

// Tests both sides of the limit: 60 bytes are cut to 49, and a title of exactly 49 loses nothing.
TEST_F(DatabaseTest, LongTitleIsCutTo49Bytes) {
  const std::string title(60, 'x');
  OpenDatabase("/db", title.c_str());
  EXPECT_EQ(std::string(PhaseCenterTitle), std::string(49, 'x'));
  OpenDatabase("/db", std::string(49, 'y').c_str());
  EXPECT_EQ(std::string(PhaseCenterTitle), std::string(49, 'y'));
}

// The path has 1201 bytes with its slash. The library must get all of them, since the cut to 1023
// applies only to the stored copy.
TEST_F(DatabaseTest, LongPathGoesWholeToTheLibraryAndCutIntoDatabasePath) {
  const std::string path = "/" + std::string(1200, 'd');
  EXPECT_TRUE(OpenDatabase(path.c_str(), nullptr));
  EXPECT_EQ(OpenedPaths(), std::vector<std::string>{path});
  EXPECT_EQ(std::string(DatabasePath), path.substr(0, 1023));
}

// After a Reset the fake reports an open database, so the query must be the only library call and
// the host's title must stay.
TEST_F(DatabaseTest, EnsureDatabaseOpenDoesNothingWhileOpen) {
  std::strcpy(PhaseCenterTitle, "Host title");
  EnsureDatabaseOpen();
  EXPECT_EQ(fake.Ordinals(), std::vector<int>{pcvlib::kOrdIsOpen});
  EXPECT_STREQ(PhaseCenterTitle, "Host title");
}

// Here the fake reports a closed database and refuses to open. The log must show the query and
// then one open with a null path, and the default title replaces the host's although the open
// fails.
TEST_F(DatabaseTest, EnsureDatabaseOpenOpensTheDefaultAndResetsTheTitleEvenOnFailure) {
  std::strcpy(PhaseCenterTitle, "Host title");
  fake.isOpen = [] { return 0; };
  fake.open = [](const char*) { return -1; };
  EnsureDatabaseOpen();
  EXPECT_EQ(fake.Ordinals(), (std::vector<int>{pcvlib::kOrdIsOpen, pcvlib::kOrdOpen}));
  EXPECT_EQ(OpenedPaths(), std::vector<std::string>{"<null>"});
  EXPECT_STREQ(PhaseCenterTitle, "Antenna Phase Center");
}

TEST_F(DatabaseTest, IsDatabaseOpenFollowsTheLibrary) {
  fake.isOpen = [] { return 0; };
  EXPECT_FALSE(IsDatabaseOpen());
  // Any value other than 0 counts as open, not just 1.
  fake.isOpen = [] { return 7; };
  EXPECT_TRUE(IsDatabaseOpen());
}

}  // namespace
