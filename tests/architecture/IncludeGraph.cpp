#include "tests/architecture/IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

namespace architecture {
namespace {

namespace fs = std::filesystem;

// The folders, relative to the tree, that the project's targets put on the
// include path; "" stands for the layers' roots, each of which exposes one
// folder of the tree under its own name.
const char* const kIncludeRoots[] = {"", "include", "antdb/include"};

// The public-header folders that are areas of their own.
const char* const kHeaderAreas[] = {"antdb/include/pcvlib", "antdb/include/antdb"};

const std::set<std::string> kSourceExtensions = {".h", ".hh", ".hpp", ".inl",
                                                 ".c", ".cc", ".cpp", ".cxx"};

// `path` relative to `tree` in '/' form, or nothing when it lies outside.
std::optional<std::string> InsideTree(const fs::path& tree, const fs::path& path) {
  const fs::path relative = path.lexically_normal().lexically_relative(tree);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative.generic_string();
}

// The places, in search order, where the build looks for `name` included
// from `file` (relative to the tree).
std::vector<fs::path> Candidates(const fs::path& tree, const std::string& file,
                                 const std::string& name, bool quoted) {
  std::vector<fs::path> places;
  if (quoted) places.push_back(tree / fs::path(file).parent_path() / name);
  for (const char* root : kIncludeRoots) places.push_back(tree / root / name);
  return places;
}

// Sets what `include` reaches: the first candidate that is a file; for a
// quoted name without one, the first candidate whose folder exists. Empty
// when nothing.
void Resolve(const fs::path& tree, Include* include) {
  const std::vector<fs::path> places = Candidates(tree, include->file, include->name, include->quoted);
  const auto reach = [&](std::size_t index) {
    include->target = InsideTree(tree, places[index]).value_or("");
    include->besideIncluder = include->quoted && index == 0;
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (fs::is_regular_file(places[i])) return reach(i);
  }
  if (!include->quoted) return;
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (fs::is_directory(places[i].parent_path())) return reach(i);
  }
}

void ReadFile(const fs::path& tree, const std::string& file, std::vector<Include>* includes) {
  static const std::regex kIncludeLine(R"(^\s*#\s*include\s*(["<])([^">]*)[">])");
  std::ifstream in(tree / file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    std::smatch match;
    if (!std::regex_search(text, match, kIncludeLine)) continue;
    Include include;
    include.file = file;
    include.line = line;
    include.name = match[2];
    include.quoted = match[1] == "\"";
    Resolve(tree, &include);
    // A bracketed name that reaches nothing of the tree is not the project's.
    if (!include.quoted && include.target.empty()) continue;
    includes->push_back(include);
  }
}

}  // namespace

std::string AreaOf(const std::string& path) {
  for (const std::string area : kHeaderAreas) {
    if (path.compare(0, area.size() + 1, area + "/") == 0) return area;
  }
  return path.substr(0, path.find('/'));
}

std::vector<Include> ReadIncludes(const fs::path& tree_, const std::vector<std::string>& folders) {
  fs::path tree = fs::absolute(tree_).lexically_normal();
  if (!tree.has_filename()) tree = tree.parent_path();
  std::vector<std::string> files;
  for (const std::string& folder : folders) {
    if (!fs::is_directory(tree / folder)) throw std::runtime_error("no folder " + folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree / folder)) {
      if (!entry.is_regular_file()) continue;
      if (kSourceExtensions.count(entry.path().extension().string()) == 0) continue;
      files.push_back(InsideTree(tree, entry.path()).value());
    }
  }
  std::sort(files.begin(), files.end());
  std::vector<Include> includes;
  for (const std::string& file : files) ReadFile(tree, file, &includes);
  return includes;
}

}  // namespace architecture
