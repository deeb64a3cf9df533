// A reader of bash's grammar that is just deep enough to tell which words
// are command names: words and operators are lexed with bash's quoting, and
// a small state machine follows reserved words, case patterns and
// conditionals. Each command substitution and subshell is read by a nested
// scan of its own.
#include "tests/packages/ShellCommands.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace packagestest {
namespace {

const std::set<std::string, std::less<>> kBuiltins = {
    ".",       ":",        "[",       "alias",  "bg",       "bind",    "break",  "builtin", "caller",
    "cd",      "command",  "compgen", "complete", "compopt", "continue", "declare", "dirs",  "disown",
    "echo",    "enable",   "eval",    "exec",   "exit",     "export",  "false",  "fc",      "fg",
    "getopts", "hash",     "help",    "history", "jobs",    "kill",    "let",    "local",   "logout",
    "mapfile", "popd",     "printf",  "pushd",  "pwd",      "read",    "readarray", "readonly", "return",
    "set",     "shift",    "shopt",   "source", "suspend",  "test",    "times",  "trap",    "true",
    "type",    "typeset",  "ulimit",  "umask",  "unalias",  "unset",   "wait"};

// Reserved words after which the next word is again a command name.
const std::set<std::string, std::less<>> kLeadingReserved = {"if",    "then", "else", "elif", "do",
                                                               "while", "until", "!",   "time", "{"};
// Reserved words that end a compound command.
const std::set<std::string, std::less<>> kClosingReserved = {"fi", "done", "esac", "}"};

bool IsMetacharacter(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == ';' || c == '&' || c == '|' || c == '(' || c == ')' ||
         c == '<' || c == '>';
}

bool IsAssignment(const std::string& word) {
  const size_t equals = word.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  size_t end = equals;
  if (word[end - 1] == '+') --end;
  if (end > 0 && word[end - 1] == ']') {
    const size_t open = word.find('[');
    if (open == std::string::npos || open == 0) return false;
    end = open;
  }
  if (end == 0 || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  return std::all_of(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(end),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

struct Word {
  std::string text;  // quotes and backslashes removed
  bool expands = false;  // holds a parameter, arithmetic or command expansion
};

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  std::vector<std::string> Names() {
    size_t i = 0;
    ScanList(i, false);
    std::vector<std::string> names;
    for (std::string& name : names_)
      if (functions_.count(name) == 0) names.push_back(std::move(name));
    return names;
  }

 private:
  enum class Mode { kCommand, kArguments, kUntilSeparator, kCaseWord, kCasePattern, kConditional };

  char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // Skips to the end of a `((`...`))` or `$((`...`))` whose first `(` is at i.
  void SkipArithmetic(size_t& i) {
    int depth = 0;
    for (; i < text_.size(); ++i) {
      if (text_[i] == '(') ++depth;
      if (text_[i] == ')' && --depth == 0) {
        ++i;
        return;
      }
    }
  }

  // Skips a `${`...`}` whose `$` is at i.
  void SkipBraceExpansion(size_t& i) {
    int depth = 0;
    for (; i < text_.size(); ++i) {
      if (text_[i] == '\\') {
        ++i;
      } else if (text_[i] == '{') {
        ++depth;
      } else if (text_[i] == '}' && --depth == 0) {
        ++i;
        return;
      }
    }
  }

  // Reads an expansion whose `$` or backquote is at i; commands inside a
  // command substitution are scanned where they stand.
  void ReadExpansion(size_t& i) {
    if (text_[i] == '`') {
      const size_t close = text_.find('`', i + 1);
      const size_t end = close == std::string_view::npos ? text_.size() : close;
      Scanner inner(text_.substr(i + 1, end - i - 1));
      for (std::string& name : inner.Names()) names_.push_back(std::move(name));
      i = end + 1;
      return;
    }
    const char next = At(i + 1);
    if (next == '(' && At(i + 2) == '(') {
      ++i;
      SkipArithmetic(i);
    } else if (next == '(') {
      i += 2;
      ScanList(i, true);
    } else if (next == '{') {
      SkipBraceExpansion(i);
    } else {
      ++i;
      while (i < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[i])) || text_[i] == '_')) ++i;
      if (i < text_.size() && std::string_view("@*#?$!-").find(text_[i]) != std::string_view::npos &&
          text_[i - 1] == '$')
        ++i;
    }
  }

  // Reads one word starting at i, which is not a metacharacter.
  Word ReadWord(size_t& i) {
    Word word;
    while (i < text_.size() && !IsMetacharacter(text_[i])) {
      const char c = text_[i];
      if (c == '\\') {
        if (At(i + 1) != '\n') word.text += At(i + 1);
        i += 2;
      } else if (c == '\'') {
        const size_t close = text_.find('\'', i + 1);
        const size_t end = close == std::string_view::npos ? text_.size() : close;
        word.text.append(text_.substr(i + 1, end - i - 1));
        i = end + 1;
      } else if (c == '"') {
        ++i;
        while (i < text_.size() && text_[i] != '"') {
          if (text_[i] == '\\') {
            word.text += At(i + 1);
            i += 2;
          } else if (text_[i] == '$' || text_[i] == '`') {
            word.expands = true;
            ReadExpansion(i);
          } else {
            word.text += text_[i++];
          }
        }
        ++i;
      } else if (c == '$' || c == '`') {
        word.expands = true;
        ReadExpansion(i);
      } else if (c == '=' && At(i + 1) == '(' && IsAssignment(word.text + '=')) {
        // An array assignment: its elements are words, never commands.
        word.text += "=()";
        i += 2;
        SkipElements(i);
      } else {
        word.text += c;
        ++i;
      }
    }
    return word;
  }

  // Skips the elements of an array assignment up to its `)`.
  void SkipElements(size_t& i) {
    while (i < text_.size() && text_[i] != ')') {
      if (IsMetacharacter(text_[i])) {
        ++i;
      } else {
        ReadWord(i);
      }
    }
    ++i;
  }

  void SkipBlanks(size_t& i) {
    while (i < text_.size()) {
      if (text_[i] == ' ' || text_[i] == '\t') {
        ++i;
      } else if (text_[i] == '\\' && At(i + 1) == '\n') {
        i += 2;
      } else {
        break;
      }
    }
  }

  // Reads the redirection operator at i and the word it redirects to.
  void ReadRedirection(size_t& i) {
    const bool hereDocument = text_.compare(i, 2, "<<") == 0 && At(i + 2) != '<';
    while (i < text_.size() && (text_[i] == '<' || text_[i] == '>' || text_[i] == '&' || text_[i] == '|')) ++i;
    if (At(i) == '-') {  // <&- and >&- close a descriptor and name no file
      ++i;
      return;
    }
    SkipBlanks(i);
    const Word target = ReadWord(i);
    if (hereDocument) pendingHereDocuments_.push_back(target.text);
  }

  // Skips the bodies of the here-documents that the line just ended opened.
  void SkipHereDocuments(size_t& i) {
    for (const std::string& delimiter : pendingHereDocuments_) {
      for (;;) {
        const size_t end = std::min(text_.find('\n', i), text_.size());
        std::string_view line = text_.substr(i, end - i);
        while (!line.empty() && line.front() == '\t') line.remove_prefix(1);
        i = std::min(end + 1, text_.size());
        if (line == delimiter || i >= text_.size()) break;
      }
    }
    pendingHereDocuments_.clear();
  }

  // True when `()` follows at i: the word before it names a function.
  bool FunctionParenthesesAt(size_t i) {
    SkipBlanks(i);
    if (At(i) != '(') return false;
    ++i;
    SkipBlanks(i);
    return At(i) == ')';
  }

  void TakeWord(const Word& word, size_t& i, Mode& mode) {
    switch (mode) {
      case Mode::kConditional:
        if (word.text == "]]" && !word.expands) mode = Mode::kArguments;
        return;
      case Mode::kUntilSeparator:
      case Mode::kArguments:
        return;
      case Mode::kCaseWord:
        if (word.text == "in" && !word.expands) mode = Mode::kCasePattern;
        return;
      case Mode::kCasePattern:
        if (word.text == "esac" && !word.expands) mode = Mode::kArguments;
        return;
      case Mode::kCommand:
        break;
    }
    const std::string& name = word.text;
    if (IsAssignment(name)) return;
    if (word.expands) {
      mode = Mode::kArguments;
      return;
    }
    if (kLeadingReserved.count(name) != 0) return;
    if (kClosingReserved.count(name) != 0) {
      mode = Mode::kArguments;
    } else if (name == "[[") {
      mode = Mode::kConditional;
    } else if (name == "for" || name == "select") {
      SkipBlanks(i);
      if (At(i) == '(' && At(i + 1) == '(') SkipArithmetic(i);
      mode = Mode::kUntilSeparator;
    } else if (name == "case") {
      mode = Mode::kCaseWord;
    } else if (name == "function") {
      SkipBlanks(i);
      functions_.insert(ReadWord(i).text);
      SkipFunctionParentheses(i);
    } else if (name == "command" || name == "exec") {
      SkipBlanks(i);
      if (At(i) == '-') mode = Mode::kUntilSeparator;  // command -v/-V asks, runs nothing
    } else if (FunctionParenthesesAt(i)) {
      functions_.insert(name);
      SkipFunctionParentheses(i);
    } else {
      if (kBuiltins.count(name) == 0) names_.push_back(name);
      mode = Mode::kArguments;
    }
  }

  void SkipFunctionParentheses(size_t& i) {
    if (!FunctionParenthesesAt(i)) return;
    SkipBlanks(i);
    i = text_.find(')', i) + 1;
  }

  // Scans a list of commands from i; a nested list (a command
  // substitution or a subshell) ends at its unmatched `)`.
  void ScanList(size_t& i, bool nested) {
    Mode mode = Mode::kCommand;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '\\' && At(i + 1) == '\n') {
        i += 2;
      } else if (c == '#') {
        while (i < text_.size() && text_[i] != '\n') ++i;
      } else if (c == '\n') {
        ++i;
        SkipHereDocuments(i);
        if (mode != Mode::kCasePattern && mode != Mode::kCaseWord) mode = Mode::kCommand;
      } else if (c == ';') {
        const bool caseEnd = At(i + 1) == ';' || At(i + 1) == '&';
        i += caseEnd ? 2 : 1;
        if (caseEnd && At(i) == '&') ++i;
        mode = caseEnd ? Mode::kCasePattern : Mode::kCommand;
      } else if (c == '&' || c == '|') {
        if (c == '&' && At(i + 1) == '>') {
          ReadRedirection(i);
          continue;
        }
        ++i;
        if (At(i) == c || (c == '|' && At(i) == '&')) ++i;
        if (mode != Mode::kConditional && mode != Mode::kCasePattern) mode = Mode::kCommand;
      } else if (c == '<' || c == '>') {
        if (c == '<' && At(i + 1) == '(') {  // process substitution
          i += 2;
          ScanList(i, true);
        } else {
          ReadRedirection(i);
        }
      } else if (c == '(') {
        if (mode == Mode::kCommand && At(i + 1) == '(') {
          SkipArithmetic(i);
          mode = Mode::kArguments;
        } else if (mode == Mode::kCommand) {
          ++i;
          ScanList(i, true);
          mode = Mode::kArguments;
        } else {
          ++i;  // a case pattern's optional `(`, or grouping inside [[ ]]
        }
      } else if (c == ')') {
        ++i;
        if (mode == Mode::kCasePattern) {
          mode = Mode::kCommand;
        } else if (mode != Mode::kConditional && nested) {
          return;
        }
      } else {
        const bool fileDescriptor = std::isdigit(static_cast<unsigned char>(c)) != 0;
        size_t end = i;
        while (fileDescriptor && std::isdigit(static_cast<unsigned char>(At(end)))) ++end;
        if (fileDescriptor && (At(end) == '<' || At(end) == '>')) {
          i = end;
          ReadRedirection(i);
          continue;
        }
        const Word word = ReadWord(i);
        TakeWord(word, i, mode);
      }
    }
  }

  std::string_view text_;
  std::vector<std::string> names_;
  std::set<std::string> functions_;
  std::vector<std::string> pendingHereDocuments_;
};

}  // namespace

std::vector<std::string> CommandNames(std::string_view script) { return Scanner(script).Names(); }

}  // namespace packagestest
