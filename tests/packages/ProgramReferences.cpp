/*
 * Scans a source tree for the programs its files run. ProgramReferences lists the files, chooses a
 * scanner by each file's place, extension or first line, and records every find with the file it
 * came from. The scanners for CMake and C++ text work on strings alone with regular expressions,
 * so they see what is written literally and do not evaluate it; the commands of shell scripts come
 * from CommandNames.
 */
#include "tests/packages/ProgramReferences.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tests/packages/ShellCommands.h"

namespace packagestest {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, and so yields no programs.
std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Tells options such as REQUIRED or PATHS from program names, which therefore need at least one
// character other than a capital or an underscore to be taken as names.
bool IsKeyword(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'A' && c <= 'Z') || c == '_'; });
}

// The first capture group of every match of `pattern` in `text`.
std::vector<std::string> FirstGroups(std::string_view text, const std::regex& pattern) {
  // The regex iterators point into this string, so it has to live as long as the loop.
  const std::string copy(text);
  std::vector<std::string> groups;
  for (auto match = std::sregex_iterator(copy.begin(), copy.end(), pattern); match != std::sregex_iterator(); ++match)
    groups.push_back((*match)[1].str());
  return groups;
}

// The arguments of each call of a CMake command, comments left out.
std::vector<std::vector<std::string>> CallArguments(std::string_view cmake, const std::string& command) {
  // The first group demands a character that cannot belong to a name, or the start of the text, so
  // my_find_program( does not match find_program. The second group holds the arguments, up to the
  // first closing parenthesis.
  const std::regex call("(^|[^A-Za-z0-9_])" + command + "\\s*\\(([^)]*)\\)", std::regex::icase);
  const std::string text(cmake);
  std::vector<std::vector<std::string>> calls;
  // Comments go before the text is split into words, while the newlines that end them are still
  // there; otherwise their words would pass for arguments.
  for (auto match = std::sregex_iterator(text.begin(), text.end(), call); match != std::sregex_iterator(); ++match)
    calls.push_back(Words(std::regex_replace((*match)[2].str(), std::regex("#[^\n]*"), "")));
  return calls;
}

bool IsShellScript(const fs::path& file) {
  if (file.extension() == ".sh") return true;
  std::ifstream in(file);
  std::string first;
  std::getline(in, first);
  // For a script without the .sh extension, the first line has to name bash.
  return first.rfind("#!", 0) == 0 && first.find("bash") != std::string::npos;
}

std::string Relative(const fs::path& file, const fs::path& top) { return fs::relative(file, top).generic_string(); }

// The project's files, outside build trees and version control.
std::vector<fs::path> SourceFiles(const fs::path& top) {
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == ".git" || name.rfind("build", 0) == 0)) {
      // The folder itself was already reached, so this only keeps the iterator from entering it;
      // it must come before the loop's next increment.
      it.disable_recursion_pending();
    } else if (it->is_regular_file()) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no fixed order; sorting makes the references come out in the same
  // order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::vector<std::string>> FindProgramNames(std::string_view cmake) {
  std::vector<std::vector<std::string>> programs;
  for (const std::vector<std::string>& arguments : CallArguments(cmake, "find_program")) {
    if (arguments.size() < 2) continue;
    std::vector<std::string> names;
    if (arguments[1] == "NAMES") {
      // The list ends at the first keyword: NAMES make gmake REQUIRED gives make and gmake.
      for (size_t i = 2; i < arguments.size() && !IsKeyword(arguments[i]); ++i) names.push_back(arguments[i]);
    } else {
      names.push_back(arguments[1]);
    }
    programs.push_back(names);
  }
  return programs;
}

std::vector<std::string> ToolchainPrograms(std::string_view cmake) {
  std::map<std::string, std::string> variables;
  std::vector<std::string> programs;
  // The whole variable name has to match, so CMAKE_C_COMPILER counts and CMAKE_C_FLAGS_INIT does
  // not.
  const std::regex tool("CMAKE_([A-Z]+_COMPILER|AR|RANLIB|OBJDUMP|NM|LINKER)");
  for (const std::vector<std::string>& arguments : CallArguments(cmake, "set")) {
    if (arguments.size() < 2) continue;
    std::string value = arguments[1];
    // Only variables set earlier in the text are known here. With TRIPLET as i686-w64-mingw32,
    // ${TRIPLET}-windres becomes i686-w64-mingw32-windres; the 3 added to the name's length covers
    // the dollar sign and both braces.
    for (const auto& [name, known] : variables)
      for (size_t at; (at = value.find("${" + name + "}")) != std::string::npos;)
        value.replace(at, name.size() + 3, known);
    // The expanded value is stored, so later variables can build on this one.
    variables[arguments[0]] = value;
    if (std::regex_match(arguments[0], tool)) programs.push_back(value);
  }
  return programs;
}

std::vector<std::string> CompilerOptions(std::string_view script) {
  // The value must start with a plain name or path character, so a compiler given as $CC or in
  // quotes is not matched.
  return FirstGroups(script, std::regex("-DCMAKE_[A-Z]+_COMPILER=([A-Za-z0-9_.+/-]+)"));
}

std::vector<std::string> ExecutedPaths(std::string_view source) {
  return FirstGroups(source, std::regex("RunExecutable\\(\\s*\"(/[^\"]+)\""));
}

std::vector<ProgramReference> ProgramReferences(const fs::path& top) {
  std::vector<ProgramReference> references;
  const auto add = [&](std::vector<std::string> alternatives, const fs::path& file) {
    references.push_back({std::move(alternatives), Relative(file, top)});
  };
  for (const fs::path& file : SourceFiles(top)) {
    const std::string relative = Relative(file, top);
    const std::string name = file.filename().string();
    const bool script = relative.rfind("scripts/", 0) == 0 || relative == ".ci/run" ||
                        (relative.rfind("tests/", 0) == 0 && file.extension() == ".sh");
    // A file under scripts/ that is not a shell script falls through to the branches below, so a
    // CMake file there is still scanned.
    if (script && IsShellScript(file)) {
      const std::string text = FileText(file);
      for (const std::string& command : CommandNames(text))
        if (command.find('/') == std::string::npos || command.front() == '/') add({command}, file);
      for (const std::string& compiler : CompilerOptions(text)) add({compiler}, file);
    } else if (name == "CMakeLists.txt" || file.extension() == ".cmake") {
      const std::string text = FileText(file);
      for (std::vector<std::string>& names : FindProgramNames(text)) add(std::move(names), file);
      // Toolchain files are scanned twice: for find_program() like other CMake files, and for the
      // tools they set.
      if (relative.rfind("cmake/toolchains/", 0) == 0)
        for (const std::string& tool : ToolchainPrograms(text)) add({tool}, file);
    } else if (relative.rfind("tests/", 0) == 0 && (file.extension() == ".cpp" || file.extension() == ".h")) {
      for (const std::string& path : ExecutedPaths(FileText(file))) add({path}, file);
    }
  }
  return references;
}

}  // namespace packagestest
