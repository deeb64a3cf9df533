// What the Debian packages installed on this machine are, own and need.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace packagestest {

// A package name without its architecture qualifier ("wine32:i386" is
// "wine32"): dependencies name packages of their own architecture unqualified.
std::string PackageName(std::string_view qualified);

// The installed packages and their dependencies, as dpkg's status holds them.
class InstalledPackages {
 public:
  // The dpkg-query -f format that Parse reads, one line per package.
  static const char* QueryFormat();
  static InstalledPackages Parse(std::string_view queryOutput);
  // Runs dpkg-query on this machine.
  static InstalledPackages Read();

  // The packages that installing `roots` with --no-install-recommends brings
  // onto a minimal Debian root: the roots, the essential and required
  // packages, which every Debian root has, and what all of them depend on
  // (Depends and Pre-Depends, every installed alternative, virtual packages
  // through what provides them).
  std::set<std::string> Closure(const std::vector<std::string>& roots) const;

 private:
  struct Package {
    bool base = false;  // Essential: yes, or Priority: required
    std::vector<std::string> dependencies;  // every alternative of every dependency
  };
  std::map<std::string, Package> packages_;
  std::map<std::string, std::vector<std::string>> providers_;  // virtual name -> providing packages
};

// The packages that own each of `files`, or a file that it links to on the
// way to its target (a program reached through /etc/alternatives is owned
// by the package of its target). /bin and /usr/bin are one folder on a
// merged-/usr root, while dpkg knows each file by the folder its package
// ships it in. One dpkg call answers for all of them.
std::map<std::filesystem::path, std::set<std::string>> OwningPackages(
    const std::vector<std::filesystem::path>& files);

}  // namespace packagestest
