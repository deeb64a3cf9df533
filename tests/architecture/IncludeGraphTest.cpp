// Reading the include graph of a small tree made for the test: which lines
// count as includes, and which file of the tree each name reaches.
#include "tests/architecture/IncludeGraph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using architecture::AreaOf;
using architecture::Include;
using architecture::ReadIncludes;

// A tree with the project's include roots and a few headers in them.
class TreeTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this body seeds the tree again before
  // every case. The folder name pcvlib is set up under two roots on purpose, and include/antfac
  // gets Face.h but no Version.h; cases in the table below depend on both.
  TreeTest() {
    for (const char* file : {"antenna/A.h", "antenna/B.h", "pcvlib/Binding.h",
                             "antdb/include/pcvlib/Records.h", "include/antfac/Face.h",
                             "antdb/include/antdb/Api.h", "antdb/src/Private.h", "factory/F.h"}) {
      // The seeded headers hold no include, so each include a test counts comes from a file that
      // the test wrote itself.
      Write(file, "// header\n");
    }
  }

  // Parent folders are made first, so a test may name a file in a folder the tree lacks, such as
  // antenna/deep/Inner.inl.
  void Write(const std::string& file, const std::string& text) const {
    fs::create_directories((tree.Path() / file).parent_path());
    tree.Write(file, text);
  }

  std::vector<Include> Read(const std::vector<std::string>& folders) const {
    return ReadIncludes(tree.Path(), folders);
  }

  // As a member it is constructed before the constructor's body runs, which lets that body write
  // into it.
  testsupport::ScratchDirectory tree;
};

struct LineCase {
  const char* label;
  const char* file;    // the including file
  const char* line;    // its third line
  // An empty text is not the same as null: the line then counts as an include, but one whose
  // target stays empty.
  const char* target;  // what the line reaches; null when it is no include
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.label; }

// TreeTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class IncludeLineTest : public TreeTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(IncludeLineTest, ReachesTheFileTheBuildWouldFind) {
  const LineCase& c = GetParam();
  Write(c.file, std::string("// first\n\n") + c.line + "\nint x;\n");
  // Both folders are read because one case puts its including file in antdb/src and the others in
  // antenna.
  const std::vector<Include> includes = Read({"antenna", "antdb"});
  if (c.target == nullptr) {
    // The streamed front() is evaluated only when the expectation fails, that is, when the vector
    // has an element.
    EXPECT_TRUE(includes.empty()) << includes.front().name;
    return;
  }
  // Stops the test here on a wrong count, before includes[0] could index an empty vector.
  ASSERT_EQ(includes.size(), 1u);
  EXPECT_EQ(includes[0].file, c.file);
  EXPECT_EQ(includes[0].line, 3);
  EXPECT_EQ(includes[0].target, c.target);
}

// Version.h is never written, so its case shows that an existing folder, include/antfac, is enough
// to give a target. Binding.h and Records.h are both asked for under pcvlib/, and each must reach
// the root that holds it. A quoted name that reaches nothing stays in the list with an empty
// target, while a bracketed one such as <vector> is dropped.
INSTANTIATE_TEST_SUITE_P(
    Table, IncludeLineTest,
    ::testing::Values(
        LineCase{"FromTheTreeRoot", "antenna/A.cpp", "#include \"antenna/A.h\"", "antenna/A.h"},
        LineCase{"BesideTheIncluder", "antenna/A.cpp", "#include \"B.h\"", "antenna/B.h"},
        LineCase{"PrivateHeaderOfTheLibrary", "antdb/src/P.cpp", "#include \"Private.h\"",
                 "antdb/src/Private.h"},
        LineCase{"FromAnIncludeRoot", "antenna/A.cpp", "#include \"pcvlib/Records.h\"",
                 "antdb/include/pcvlib/Records.h"},
        LineCase{"SameFolderNameOtherRoot", "antenna/A.cpp", "#include \"pcvlib/Binding.h\"",
                 "pcvlib/Binding.h"},
        LineCase{"LibraryApi", "antenna/A.cpp", "#include \"antdb/Api.h\"",
                 "antdb/include/antdb/Api.h"},
        LineCase{"SpacedOutAndCommented", "antenna/A.cpp", "  #  include   \"factory/F.h\" // F",
                 "factory/F.h"},
        LineCase{"BracketsReachingTheTree", "antenna/A.cpp", "#include <antfac/Face.h>",
                 "include/antfac/Face.h"},
        LineCase{"GeneratedHeader", "antenna/A.cpp", "#include \"antfac/Version.h\"",
                 "include/antfac/Version.h"},
        LineCase{"NoSuchFolder", "antenna/A.cpp", "#include \"nowhere/X.h\"", ""},
        LineCase{"OutsideTheTree", "antenna/A.cpp", "#include \"../../../X.h\"", ""},
        LineCase{"ThirdPartyInBrackets", "antenna/A.cpp", "#include <vector>", nullptr},
        LineCase{"CommentedOut", "antenna/A.cpp", "// #include \"factory/F.h\"", nullptr},
        LineCase{"OtherDirective", "antenna/A.cpp", "#include_next \"factory/F.h\"", nullptr}),
    [](const ::testing::TestParamInfo<LineCase>& caseInfo) {
      // The label becomes part of the test's name, so it must be unique in the table and hold no
      // spaces or punctuation.
      return std::string(caseInfo.param.label);
    });

// Four files carry an include, but one result is expected: the .md and .txt files are no sources,
// factory was not asked for, and the .inl file counts although it lies in a subfolder.
TEST_F(TreeTest, ReadsOnlyTheSourcesOfTheFoldersAsked) {
  Write("antenna/Notes.md", "#include \"factory/F.h\"\n");
  Write("antenna/CMakeLists.txt", "#include \"factory/F.h\"\n");
  Write("antenna/deep/Inner.inl", "#include \"factory/F.h\"\n");
  Write("factory/F.cpp", "#include \"antenna/A.h\"\n");
  const std::vector<Include> includes = Read({"antenna"});
  ASSERT_EQ(includes.size(), 1u);
  EXPECT_EQ(includes[0].file, "antenna/deep/Inner.inl");
}

// The files are written and the folders asked for in the reverse of the expected order, so the
// result can't come out right by following either.
TEST_F(TreeTest, OrdersByFileThenLine) {
  Write("factory/Z.cpp", "#include \"F.h\"\n");
  Write("antenna/Y.cpp", "#include \"A.h\"\nint y;\n#include \"B.h\"\n");
  const std::vector<Include> includes = Read({"factory", "antenna"});
  ASSERT_EQ(includes.size(), 3u);
  EXPECT_EQ(includes[0].file + ":" + std::to_string(includes[0].line), "antenna/Y.cpp:1");
  EXPECT_EQ(includes[1].file + ":" + std::to_string(includes[1].line), "antenna/Y.cpp:3");
  EXPECT_EQ(includes[2].file + ":" + std::to_string(includes[2].line), "factory/Z.cpp:1");
}

// The first two names reach the same file by different ways. No factory/antenna/A.h exists, so the
// second is found from the tree root and its flag stays false.
TEST_F(TreeTest, MarksTheNamesFoundBesideTheIncluder) {
  Write("factory/R.cpp",
        "#include \"../antenna/A.h\"\n#include \"antenna/A.h\"\n#include \"F.h\"\n");
  const std::vector<Include> includes = Read({"factory"});
  ASSERT_EQ(includes.size(), 3u);
  EXPECT_EQ(includes[0].target, "antenna/A.h");
  EXPECT_TRUE(includes[0].besideIncluder);
  EXPECT_EQ(includes[1].target, "antenna/A.h");
  EXPECT_FALSE(includes[1].besideIncluder);
  EXPECT_EQ(includes[2].target, "factory/F.h");
  EXPECT_TRUE(includes[2].besideIncluder);
}

// One existing folder in the list does not make up for a missing one.
TEST_F(TreeTest, AFolderThatIsNotThereIsAnError) {
  EXPECT_THROW(Read({"antenna", "missing"}), std::runtime_error);
}

struct AreaCase {
  const char* path;
  const char* area;
};

class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, IsTheFirstFolderOrAPublicHeaderFolder) {
  EXPECT_EQ(AreaOf(GetParam().path), GetParam().area) << GetParam().path;
}

// "antdb/includes" begins with the text "antdb/include" but is another folder, so its area stays
// antdb. The folder below the top-level include does not split off an area either:
// include/antfac/NyUnknown.h belongs to include.
INSTANTIATE_TEST_SUITE_P(
    Table, AreaTest,
    ::testing::Values(AreaCase{"antenna/CAntenna.cpp", "antenna"},
                      AreaCase{"host/app/main.cpp", "host"},
                      AreaCase{"include/antfac/NyUnknown.h", "include"},
                      AreaCase{"binding/PcvOperations.h", "binding"},
                      AreaCase{"antdb/include/pcvlib/PcvRecords.h", "antdb/include/pcvlib"},
                      AreaCase{"antdb/includes/X.h", "antdb"},
                      AreaCase{"antdb/src/Database.h", "antdb"},
                      AreaCase{"antdb/include/antdb/Export.h", "antdb/include/antdb"}));

}  // namespace
