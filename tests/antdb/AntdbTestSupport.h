// Helpers for the database library's tests: fixture paths, byte-editing of
// fixture texts, and short forms of the Pcv calls the tests make again and
// again.
#ifndef ANTFAC_TESTS_ANTDB_ANTDBTESTSUPPORT_H
#define ANTFAC_TESTS_ANTDB_ANTDBTESTSUPPORT_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "antdb/Diagnostics.h"
#include "pcvlib/PcvApi.h"

namespace antdb_test {

// Path of a file under tests/antdb/fixtures.
std::string Fixture(const std::string& name);

std::string ReadFile(const std::string& path);

// Byte edits of a fixture's text. Each fails the calling test when the text
// to edit is not there, so a stale edit cannot pass unnoticed.
std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to);
// Line `number` (1-based) replaced by `line`.
std::string ReplaceLine(const std::string& text, int number, const std::string& line);
// The first `count` lines only.
std::string KeepLines(const std::string& text, int count);
// 1-based number of the first line containing `needle`, 0 when none.
int LineOf(const std::string& text, const std::string& needle);

// `text` as one gzip member (what `gzip` writes).
std::string Gzip(const std::string& text);
// A gzip member of `count` copies of `byte`, compressed as it streams (so a
// member that expands to gigabytes is made without holding them).
std::string GzipRepeated(char byte, std::size_t count);
// The same of `count` copies of `line` (a line of text with its line feed).
std::string GzipLines(const std::string& line, std::size_t count);

// PcvFindByName with a key; nullopt when it fails.
std::optional<AntennaRecord> Find(const char* system, const std::string& name);

// Every record PcvNextAntenna delivers for `system`.
std::vector<AntennaRecord> Enumerate(const char* system);

// A diagnostic whose file ends with `fileEnd`, at `line` (-1: any line),
// whose message contains `words`.
bool HasDiagnostic(const std::vector<antdb::Diagnostic>& diagnostics, const std::string& fileEnd, int line,
                   const std::string& words);
// The first such diagnostic, or null.
const antdb::Diagnostic* FindDiagnostic(const std::vector<antdb::Diagnostic>& diagnostics, const std::string& fileEnd,
                                        int line, const std::string& words);
std::string Describe(const std::vector<antdb::Diagnostic>& diagnostics);

}  // namespace antdb_test

#endif  // ANTFAC_TESTS_ANTDB_ANTDBTESTSUPPORT_H
