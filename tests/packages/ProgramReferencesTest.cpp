/*
 * Gives the text scanners short CMake, shell and C++ snippets and compares whole lists in order,
 * so a surplus program fails a test just as a missed one does.
 */
#include "tests/packages/ProgramReferences.h"

#include <gtest/gtest.h>

namespace packagestest {
namespace {

using Names = std::vector<std::string>;

TEST(FindProgramNamesTest, ReadsTheOneNameOrTheNamesList) {
  // Covers a single name, a NAMES list broken by newlines and a comment, a command in capitals,
  // and a longer command name that must not match.
  const char* const cmake =
      "find_program(RSVG_CONVERT rsvg-convert REQUIRED)\n"
      "find_program(ANTFAC_GNU_MAKE\n  NAMES make gmake  # either\n  REQUIRED)\n"
      "FIND_PROGRAM(X NAMES x PATHS /opt/bin)\n"
      "my_find_program(Y y)\n";
  EXPECT_EQ(FindProgramNames(cmake), (std::vector<Names>{{"rsvg-convert"}, {"make", "gmake"}, {"x"}}));
}

TEST(ToolchainProgramsTest, ExpandsTheVariablesTheFileSets) {
  // The system name and the flags are set too but are no tools, and the CACHE words after a value
  // must not become part of it.
  const char* const cmake =
      "set(CMAKE_SYSTEM_NAME Windows)\n"
      "set(TRIPLET i686-w64-mingw32)\n"
      "set(CMAKE_C_COMPILER ${TRIPLET}-gcc-posix)\n"
      "set(CMAKE_RC_COMPILER ${TRIPLET}-windres)\n"
      "set(CMAKE_AR ${TRIPLET}-gcc-ar-posix CACHE FILEPATH \"\")\n"
      "set(CMAKE_C_FLAGS_INIT \"-msse2\")\n";
  EXPECT_EQ(ToolchainPrograms(cmake),
            (Names{"i686-w64-mingw32-gcc-posix", "i686-w64-mingw32-windres", "i686-w64-mingw32-gcc-ar-posix"}));
}

TEST(CompilerOptionsTest, ReadsTheCompilersGivenToCMake) {
  EXPECT_EQ(CompilerOptions("cmake -S x -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \\\n"
                            "  -DCMAKE_C_COMPILER=/usr/bin/clang\n"),
            (Names{"clang++", "/usr/bin/clang"}));
}

TEST(ExecutedPathsTest, ReadsTheAbsolutePathsThatTestsRun) {
  // The call without a literal path must give nothing, while a line break before the path must not
  // hide it.
  EXPECT_EQ(ExecutedPaths("RunExecutable(\"/usr/bin/groff\", {\"-man\"});\n"
                          "RunExecutable(AntfacPath(), {});\nRunExecutable(\n    \"/bin/bash\", {});\n"),
            (Names{"/usr/bin/groff", "/bin/bash"}));
}

}  // namespace
}  // namespace packagestest
