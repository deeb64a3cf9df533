/*
 * Prepares the inputs that the database tests feed to the library and condenses its answers.
 * Fixture texts are read as raw bytes, edited by content or by line number, and optionally packed
 * as one gzip member; a stale edit or an unsuitable count is a non-fatal gtest failure in the
 * calling test, and a value is still returned. Find and Enumerate wrap the record calls of the Pcv
 * interface and open no database themselves, so the test calls PcvOpen first. The diagnostic
 * helpers search and print a list that the caller already holds.
 */
#include "AntdbTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace antdb_test {

std::string Fixture(const std::string& name) { return std::string(ANTDB_FIXTURES_DIR) + "/" + name; }

// Binary mode keeps CR LF and compressed bytes as they are. A file that does not open gives the
// empty text, without a failure here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

// Deflates `pieces` times the `piece` bytes into one gzip member.
std::string GzipPieces(const char* piece, std::size_t size, std::size_t pieces, int strategy) {
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, strategy), Z_OK);
  std::string out;
  unsigned char buffer[65536];
  for (std::size_t n = 0; n < pieces; ++n) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece));
    stream.avail_in = static_cast<uInt>(size);
    const int flush = n + 1 == pieces ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    // A full output buffer can mean that more output is pending, so the same input step repeats;
    // the last piece also has to reach Z_STREAM_END, or the trailer would be missing.
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      status = deflate(&stream, flush);
      out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  }
  deflateEnd(&stream);
  return out;
}

}  // namespace

std::string Gzip(const std::string& text) { return GzipPieces(text.data(), text.size(), 1, Z_DEFAULT_STRATEGY); }

std::string GzipRepeated(char byte, std::size_t count) {
  const std::string piece(std::size_t{1} << 20, byte);
  EXPECT_EQ(count % piece.size(), 0u) << "whole MiB only";
  // The same 1 MiB buffer is fed again for each piece: 3 MiB are three passes, and only the
  // compressed result grows.
  return GzipPieces(piece.data(), piece.size(), count / piece.size(), Z_RLE);
}

std::string GzipLines(const std::string& line, std::size_t count) {
  // Whole lines of about 1 MiB a piece.
  const std::size_t perPiece = std::max<std::size_t>(1, (std::size_t{1} << 20) / line.size());
  // A 64-byte line gives 16384 lines a piece, so `count` has to be a multiple of 16384. `line`
  // must not be empty, since its size is the divisor.
  EXPECT_EQ(count % perPiece, 0u) << "whole pieces of " << perPiece << " lines only";
  std::string piece;
  for (std::size_t n = 0; n < perPiece; ++n) piece += line;
  return GzipPieces(piece.data(), piece.size(), count / perPiece, Z_RLE);
}

std::string ReplaceFirst(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the fixture has no \"" << from << "\"";
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

std::string ReplaceLine(const std::string& text, int number, const std::string& line) {
  std::istringstream in(text);
  std::string out;
  std::string current;
  int n = 0;
  bool replaced = false;
  while (std::getline(in, current)) {
    ++n;
    if (n == number) {
      current = line;
      replaced = true;
    }
    // getline drops the line feed and this puts one back, so a text without a final line feed
    // gains one.
    out += current + "\n";
  }
  EXPECT_TRUE(replaced) << "the fixture has no line " << number;
  return out;
}

// Cuts just after the line feed numbered `count`; 0 gives the empty text, and a text with fewer
// line feeds comes back whole.
std::string KeepLines(const std::string& text, int count) {
  size_t at = 0;
  for (int n = 0; n < count && at != std::string::npos; ++n) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? text : text.substr(0, at);
}

int LineOf(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

std::optional<AntennaRecord> Find(const char* system, const std::string& name) {
  AntennaRecord record;
  // The record is both key and result. Zeroing it ends the name that strncpy may cut, and gives
  // bytes the lookup leaves alone equal values for the alias tests' memcmp.
  std::memset(&record, 0, sizeof record);
  std::strncpy(record.name, name.c_str(), sizeof record.name - 1);
  if (PcvFindByName(system, 0, &record) != 0) return std::nullopt;
  return record;
}

std::vector<AntennaRecord> Enumerate(const char* system) {
  std::vector<AntennaRecord> records;
  int32_t cursor = 0;
  AntennaRecord record;
  while (PcvNextAntenna(system, &cursor, &record) == 0) {
    records.push_back(record);
    if (records.size() > 100000) break;  // a cursor that never ends is a failure, not a hang
  }
  return records;
}

const antdb::Diagnostic* FindDiagnostic(const std::vector<antdb::Diagnostic>& diagnostics, const std::string& fileEnd,
                                        int line, const std::string& words) {
  for (const antdb::Diagnostic& d : diagnostics) {
    // The size is compared first because the subtraction would wrap for a file name shorter than
    // `fileEnd`.
    const bool fileMatches =
        d.file.size() >= fileEnd.size() && d.file.compare(d.file.size() - fileEnd.size(), fileEnd.size(), fileEnd) == 0;
    if (fileMatches && (line < 0 || d.line == line) && d.message.find(words) != std::string::npos) return &d;
  }
  return nullptr;
}

bool HasDiagnostic(const std::vector<antdb::Diagnostic>& diagnostics, const std::string& fileEnd, int line,
                   const std::string& words) {
  return FindDiagnostic(diagnostics, fileEnd, line, words) != nullptr;
}

std::string Describe(const std::vector<antdb::Diagnostic>& diagnostics) {
  std::string text;
  for (const antdb::Diagnostic& d : diagnostics) {
    text += d.file + ":" + std::to_string(d.line) + ": " + antdb::SeverityName(d.severity) + ": " + d.message + "\n";
  }
  return text.empty() ? "(no diagnostics)\n" : text;
}

}  // namespace antdb_test
