#include "tests/packages/DebianPackages.h"

#include <gtest/gtest.h>

namespace packagestest {
namespace {

// dpkg-query lines in InstalledPackages::QueryFormat: name, Essential,
// Priority, Provides, Pre-Depends, Depends.
const char* const kStatus =
    "bash\tyes\trequired\t\t\tbase-files (>= 2.1.12), debianutils (>= 5.6-0.1)\n"
    "base-files\tyes\trequired\t\t\t\n"
    "debianutils\tno\trequired\t\t\t\n"
    "mawk\tno\trequired\tawk\t\tlibc6 (>= 2.34)\n"
    "libc6:amd64\tno\toptional\t\t\t\n"
    "build-essential\tno\toptional\t\t\tgcc (>= 4:12.2), g++ (>= 4:12.2), make, dpkg-dev (>= 1.17.11)\n"
    "gcc\tno\toptional\tc-compiler\t\tcpp (= 4:12.2.0-3), gcc-12 (>= 12.2.0-1~)\n"
    "g++\tno\toptional\tc++-compiler\t\tcpp (= 4:12.2.0-3), g++-12 (>= 12.2.0-1~)\n"
    "make\tno\toptional\t\t\t\n"
    "wine\tno\toptional\t\t\twine64 (= 8.0) | wine32 (= 8.0), libwine (= 8.0)\n"
    "wine32:i386\tno\toptional\t\t\tlibwine:any (= 8.0)\n"
    "libwine:i386\tno\toptional\t\t\t\n"
    "tool\tno\toptional\t\t\tsome-awk\n"
    "some-awk\tno\toptional\t\t\tawk\n"
    "groff-base\tno\timportant\t\t\tlibc6 (>= 2.34), libgcc-s1 (>= 3.0)\n"
    "man-db\tno\toptional\t\t\tgroff-base, bsdextrautils\n";

TEST(InstalledPackagesTest, TheClosureHoldsTheRootsTheBaseAndWhatTheyDependOn) {
  const std::set<std::string> closure = InstalledPackages::Parse(kStatus).Closure({"build-essential", "wine:amd64"});
  for (const char* reached : {"bash", "base-files", "debianutils", "mawk", "libc6", "build-essential", "gcc", "g++",
                              "make", "gcc-12", "g++-12", "dpkg-dev", "wine", "wine32", "wine64", "libwine"})
    EXPECT_EQ(closure.count(reached), 1U) << reached;
  for (const char* unreached : {"groff-base", "man-db", "tool", "some-awk", "libgcc-s1", "bsdextrautils"})
    EXPECT_EQ(closure.count(unreached), 0U) << unreached;
}

TEST(InstalledPackagesTest, AVirtualPackageBringsWhatProvidesIt) {
  const std::set<std::string> closure = InstalledPackages::Parse(kStatus).Closure({"tool"});
  EXPECT_EQ(closure.count("some-awk"), 1U);
  EXPECT_EQ(closure.count("awk"), 1U);
  EXPECT_EQ(closure.count("mawk"), 1U);
}

TEST(InstalledPackagesTest, APackageOfImportantPriorityIsNotInTheBase) {
  // A minimal root (debootstrap --variant=minbase) has the essential and the
  // required packages only; development machines have more.
  const std::set<std::string> closure = InstalledPackages::Parse(kStatus).Closure({});
  EXPECT_EQ(closure, (std::set<std::string>{"bash", "base-files", "debianutils", "mawk", "libc6"}));
}

TEST(OwningPackagesTest, FindsTheOwnerThroughMergedUsrAndAlternatives) {
  // Depends on the machine's own packages: bash ships /bin/bash, which a
  // merged-/usr root also reaches as /usr/bin/bash; /usr/bin/awk is an
  // alternative that no package ships, and leads to mawk.
  const auto owners = OwningPackages({"/usr/bin/bash", "/bin/bash", "/usr/bin/awk", "/no/such/program"});
  EXPECT_EQ(owners.at("/usr/bin/bash"), std::set<std::string>{"bash"});
  EXPECT_EQ(owners.at("/bin/bash"), std::set<std::string>{"bash"});
  EXPECT_EQ(owners.at("/usr/bin/awk"), std::set<std::string>{"mawk"});
  EXPECT_TRUE(owners.at("/no/such/program").empty());
}

}  // namespace
}  // namespace packagestest
