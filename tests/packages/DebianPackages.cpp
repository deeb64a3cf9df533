/*
 * Turns dpkg-query's table into a dependency graph, walks that graph from given roots, and asks
 * dpkg which packages own given files. Parsing fills packages_ and providers_; Closure then looks
 * each name up in both, so a virtual name leads to its providers and a real one to its
 * dependencies. Architecture qualifiers are cut off wherever names enter or are looked up, so that
 * closure and owner names can be compared directly.
 */
#include "tests/packages/DebianPackages.h"

#include <deque>
#include <sstream>

#include "tests/packages/CommandOutput.h"

namespace packagestest {
namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Empty parts are kept, so that an empty column still holds its place: "a\t\tb" gives three parts.
// The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The package names of a Depends-style field: "a (>= 1) | b:any, c".
std::vector<std::string> RelationNames(std::string_view field) {
  std::vector<std::string> names;
  for (const std::string_view relation : Split(field, ','))
    for (const std::string_view alternative : Split(relation, '|')) {
      const std::string_view item = Trimmed(alternative);
      const std::string name = PackageName(item.substr(0, item.find_first_of(" (")));
      // Splitting an empty field still gives one empty part, which is dropped here.
      if (!name.empty()) names.push_back(name);
    }
  return names;
}

// /usr/bin/x for /bin/x and the other way round; empty elsewhere.
std::filesystem::path MergedUsrTwin(const std::filesystem::path& file) {
  const std::string text = file.string();
  // The closing slash keeps a path such as /lib64/x from counting as one under /lib/.
  for (const char* folder : {"/bin/", "/sbin/", "/lib/"}) {
    if (text.rfind(folder, 0) == 0) return "/usr" + text;
    if (text.rfind(std::string("/usr") + folder, 0) == 0) return text.substr(4);
  }
  return {};
}

}  // namespace

std::string PackageName(std::string_view qualified) {
  return std::string(qualified.substr(0, qualified.find(':')));
}

const char* InstalledPackages::QueryFormat() {
  return "${binary:Package}\\t${Essential}\\t${Priority}\\t${Provides}\\t${Pre-Depends}\\t${Depends}\\n";
}

InstalledPackages InstalledPackages::Parse(std::string_view queryOutput) {
  InstalledPackages installed;
  for (const std::string_view line : Split(queryOutput, '\n')) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    // This also passes over the empty part that follows the last newline.
    if (fields.size() != 6) continue;
    const std::string name = PackageName(fields[0]);
    // The same package installed for two architectures shares one entry: base holds if either line
    // sets it, and the dependencies of both add up.
    Package& package = installed.packages_[name];
    package.base = package.base || fields[1] == "yes" || fields[2] == "required";
    for (int field : {4, 5})
      for (std::string& dependency : RelationNames(fields[static_cast<size_t>(field)]))
        package.dependencies.push_back(std::move(dependency));
    for (const std::string& provided : RelationNames(fields[3])) installed.providers_[provided].push_back(name);
  }
  return installed;
}

InstalledPackages InstalledPackages::Read() {
  return Parse(CommandOutput(std::string("dpkg-query -W -f ") + ShellQuoted(QueryFormat())));
}

std::set<std::string> InstalledPackages::Closure(const std::vector<std::string>& roots) const {
  std::set<std::string> reached;
  std::deque<std::string> pending(roots.begin(), roots.end());
  for (const auto& [name, package] : packages_)
    if (package.base) pending.push_back(name);
  while (!pending.empty()) {
    const std::string name = PackageName(pending.front());
    pending.pop_front();
    // A name is expanded only the first time it is reached, which ends dependency cycles. It stays
    // in the result even when neither map knows it, as with a virtual name or an alternative that
    // is not installed.
    if (!reached.insert(name).second) continue;
    const auto providers = providers_.find(name);
    // No else here: a name can be a real package and also be provided by others, and both lead
    // further.
    if (providers != providers_.end()) pending.insert(pending.end(), providers->second.begin(), providers->second.end());
    const auto package = packages_.find(name);
    if (package != packages_.end())
      pending.insert(pending.end(), package->second.dependencies.begin(), package->second.dependencies.end());
  }
  return reached;
}

std::map<std::filesystem::path, std::set<std::string>> OwningPackages(
    const std::vector<std::filesystem::path>& files) {
  std::map<std::filesystem::path, std::vector<std::filesystem::path>> candidates;  // file -> the paths dpkg may know
  std::string commandLine = "dpkg -S";
  for (const std::filesystem::path& file : files) {
    std::vector<std::filesystem::path>& paths = candidates[file];
    std::filesystem::path step = file;
    // Every step of the link chain becomes a candidate, along with its /usr twin. The bound ends a
    // chain of links that loops.
    for (int links = 0; links < 40; ++links) {
      paths.push_back(step);
      const std::filesystem::path twin = MergedUsrTwin(step);
      if (!twin.empty()) paths.push_back(twin);
      std::error_code error;
      // A missing file is no symlink either, so the walk stops with the path itself still among
      // the candidates.
      if (!std::filesystem::is_symlink(step, error)) break;
      const std::filesystem::path target = std::filesystem::read_symlink(step, error);
      if (error) break;
      // A relative target counts from the link's own folder: ../lib/x read from /usr/bin/y becomes
      // /usr/lib/x.
      step = (target.is_absolute() ? target : step.parent_path() / target).lexically_normal();
    }
    for (const std::filesystem::path& path : paths) commandLine += " " + ShellQuoted(path.string());
  }
  commandLine += " 2>/dev/null";

  std::map<std::filesystem::path, std::set<std::string>> ownersOfPath;
  // dpkg -S reports failure as soon as one path has no owner, which is usual among these
  // candidates, so failure must not throw.
  std::istringstream lines(CommandOutput(commandLine, false));
  for (std::string line; std::getline(lines, line);) {
    // Diversion lines also contain ": " and would otherwise be read as owners.
    if (line.rfind("diversion ", 0) == 0) continue;
    // The space matters: in "libc6:amd64, libc6:i386: /path" the qualifiers' colons have none
    // after them, so the cut falls just before the path.
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    std::set<std::string>& owners = ownersOfPath[line.substr(colon + 2)];
    for (const std::string_view owner : Split(std::string_view(line).substr(0, colon), ','))
      owners.insert(PackageName(Trimmed(owner)));
  }
  std::map<std::filesystem::path, std::set<std::string>> owners;
  for (const auto& [file, paths] : candidates) {
    // This creates the entry even when no owner turns up, so a caller can look up each file it
    // passed and get an empty set.
    std::set<std::string>& fileOwners = owners[file];
    for (const std::filesystem::path& path : paths) {
      const auto found = ownersOfPath.find(path);
      if (found != ownersOfPath.end()) fileOwners.insert(found->second.begin(), found->second.end());
    }
  }
  return owners;
}

}  // namespace packagestest
