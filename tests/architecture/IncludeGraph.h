// The include graph of a source tree: every include line of the project's
// own files, the file each one reaches, and the area of both ends.
//
// A name is looked for as the build looks for it: a quoted name beside the
// including file first, then under each include root (the tree itself, whose
// folders the layers' roots expose one each; include/,
// antdb/include/; in that order). A quoted name
// that no file answers (a header the build generates) reaches the first of
// those places whose folder exists. A name in angle brackets counts only when
// a file under an include root answers it: third-party and system headers
// answer none.
#ifndef ANTFAC_TESTS_ARCHITECTURE_INCLUDEGRAPH_H
#define ANTFAC_TESTS_ARCHITECTURE_INCLUDEGRAPH_H

#include <filesystem>
#include <string>
#include <vector>

namespace architecture {

// One include line. Paths are relative to the tree, with '/' separators.
struct Include {
  std::string file;    // the including file ("antenna/CAntenna.cpp")
  int line = 0;        // counted from 1
  std::string name;    // as written between the quotes or brackets
  bool quoted = true;  // "name" rather than <name>
  std::string target;  // the file it reaches; empty when it reaches nothing in the tree
  bool besideIncluder = false;  // reached as a path relative to the including file
};

// The area of a path of the tree: the folder that stands for one part of the
// architecture. antdb/include/pcvlib and antdb/include/antdb, the database
// library's public headers, are areas of their own; any other path belongs to its
// first folder.
std::string AreaOf(const std::string& path);

// Every include line of the C++ sources and headers under `folders` of
// `tree`, ordered by file path and line.
// REQUIRES: every folder exists under `tree`.
std::vector<Include> ReadIncludes(const std::filesystem::path& tree,
                                  const std::vector<std::string>& folders);

}  // namespace architecture

#endif  // ANTFAC_TESTS_ARCHITECTURE_INCLUDEGRAPH_H
