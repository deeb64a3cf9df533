/*
 * Condenses the database library's diagnostics into short messages. One path takes diagnostics
 * already gathered and groups the errors by cause; the other runs the library's check on a path
 * itself and quotes the first error. Both pass over diagnostics of other severities, and they
 * share no state.
 */
#include "host/app/OpenProblems.h"

#include <map>
#include <set>

namespace app {

namespace {

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::vector<std::string> OpenProblemWarnings(const std::vector<antdb::Diagnostic>& diagnostics,
                                             const std::string& checkPath) {
  struct Cause {
    std::size_t count = 0;
    const antdb::Diagnostic* first = nullptr;
  };
  // File-level causes by message, in the order they were first found.
  std::vector<std::string> order;
  // The map sorts by message, so `order` is what keeps the warnings in the order found.
  std::map<std::string, Cause> byMessage;
  Cause atLines;
  std::set<std::string> filesWithLines;
  for (const antdb::Diagnostic& diagnostic : diagnostics) {
    if (diagnostic.severity != antdb::Severity::kError) continue;
    Cause* cause = &atLines;
    if (diagnostic.line == 0) {
      auto [found, added] = byMessage.try_emplace(diagnostic.message);
      if (added) order.push_back(diagnostic.message);
      cause = &found->second;
    } else {
      filesWithLines.insert(diagnostic.file);
    }
    // The count is tested before it grows, so `first` stays on the earliest diagnostic. It points
    // into `diagnostics`, which outlives this call.
    if (cause->count++ == 0) cause->first = &diagnostic;
  }
  const std::string detail = "; `antfac check-db " + checkPath + "` lists every problem";
  std::vector<std::string> warnings;
  for (const std::string& message : order) {
    const Cause& cause = byMessage[message];
    const std::string where = cause.count == 1 ? cause.first->file
                                               : Plural(cause.count, "file", "files") + " (the first " +
                                                     cause.first->file + ")";
    warnings.push_back("the database is open in part: " + where + ": " + message + detail);
  }
  // Four errors at lines of two files give "4 tables, blocks or entries of 2 files dropped", with
  // the first one quoted.
  if (atLines.count > 0) {
    warnings.push_back("the database is open in part: " +
                       Plural(atLines.count, "table, block or entry", "tables, blocks or entries") + " of " +
                       Plural(filesWithLines.size(), "file", "files") + " dropped (the first " +
                       atLines.first->file + ":" + std::to_string(atLines.first->line) + ": " +
                       atLines.first->message + ")" + detail);
  }
  return warnings;
}

std::string NotOpeningReason(const std::string& path) {
  const antdb::CheckReport report = antdb::CheckDatabase(path.c_str());
  if (report.opens) return std::string();
  std::vector<const antdb::Diagnostic*> errors;
  for (const antdb::Diagnostic& diagnostic : report.diagnostics) {
    if (diagnostic.severity == antdb::Severity::kError) errors.push_back(&diagnostic);
  }
  // A failed check without any error also gives the empty string, so `front` below has an element.
  if (errors.empty()) return std::string();
  const antdb::Diagnostic& first = *errors.front();
  std::string reason = "; " + first.file + (first.line > 0 ? ":" + std::to_string(first.line) : std::string()) +
                       ": " + first.message;
  // With three errors, the first is quoted and " (and 2 more)" follows.
  if (errors.size() > 1) reason += " (and " + std::to_string(errors.size() - 1) + " more)";
  return reason;
}

}  // namespace app
