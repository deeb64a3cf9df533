#include "host/app/RinexHeader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/app/HeaderBytes.h"
#include "fileio/RegularFile.h"

namespace app {

namespace {

const char kVersionLabel[] = "RINEX VERSION / TYPE";
const char kAntennaTypeLabel[] = "ANT # / TYPE";
const char kDeltaLabel[] = "ANTENNA: DELTA H/E/N";
const char kEndLabel[] = "END OF HEADER";
const char kCrinexVersionLabel[] = "CRINEX VERS   / TYPE";
const char kCrinexProgramLabel[] = "CRINEX PROG / DATE";
const char kCrinexType[] = "COMPACT RINEX FORMAT";

// Columns `first`..`last` (1-based, inclusive) of `line`; short lines give
// what they have.
std::string Columns(const std::string& line, std::string::size_type first,
                    std::string::size_type last) {
  if (line.size() < first) return std::string();
  return line.substr(first - 1, last - first + 1);
}

std::string TrimEnd(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Trim(const std::string& text) {
  const std::string::size_type start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : TrimEnd(text.substr(start));
}

// The lines of a header, without their line ends (LF, or CR LF), each at
// most kMaxRinexLineBytes long, read from a byte source in blocks; never
// holds more than a block and one line.
class BlockLines {
 public:
  BlockLines(ByteSource& source, const std::string& name) : source_(source), name_(name) {}

  // The next line into `line`; false at the end of the input. Throws
  // RinexHeaderError for a line that is too long or a read that fails;
  // `lineNumber` is the 1-based number of the line being read.
  bool Next(std::string* line, int lineNumber) {
    line->clear();
    bool any = false;
    for (;;) {
      if (next_ == end_ && !Refill(lineNumber)) {
        StripCarriageReturn(line);
        return any;
      }
      any = true;
      const char* start = block_ + next_;
      const char* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - next_));
      const std::size_t count = newline == nullptr ? end_ - next_ : static_cast<std::size_t>(newline - start);
      // One byte of slack for the CR of a CR LF line end.
      if (line->size() + count > kMaxRinexLineBytes + 1) FailTooLong(lineNumber);
      line->append(start, count);
      next_ += count;
      if (newline != nullptr) {
        ++next_;
        StripCarriageReturn(line);
        if (line->size() > kMaxRinexLineBytes) FailTooLong(lineNumber);
        return true;
      }
    }
  }

 private:
  static void StripCarriageReturn(std::string* line) {
    if (!line->empty() && line->back() == '\r') line->pop_back();
  }

  [[noreturn]] void FailTooLong(int lineNumber) const {
    throw RinexHeaderError(name_ + ":" + std::to_string(lineNumber) + ": the line is longer than " +
                           std::to_string(kMaxRinexLineBytes) +
                           " bytes: not a RINEX observation header");
  }

  bool Refill(int lineNumber) {
    const long long count = source_.Read(block_, sizeof block_);
    if (count < 0) {
      throw RinexHeaderError(name_ + ":" + std::to_string(lineNumber) + ": " + source_.Problem());
    }
    next_ = 0;
    end_ = static_cast<std::size_t>(count);
    return count > 0;
  }

  ByteSource& source_;
  const std::string& name_;
  char block_[64 * 1024];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

class HeaderReader {
 public:
  HeaderReader(BlockLines& source, const std::string& name) : source_(source), name_(name) {}

  // The next line without its line end; false at the end of the file.
  bool Next(std::string* line) {
    if (!source_.Next(line, lineNumber_ + 1)) return false;
    ++lineNumber_;
    bytes_ += line->size() + 1;
    if (bytes_ > kMaxRinexHeaderBytes) {
      throw RinexHeaderError(name_ + ":" + std::to_string(lineNumber_) + ": more than " +
                             std::to_string(kMaxRinexHeaderBytes) +
                             " bytes without \"END OF HEADER\": not a RINEX observation header");
    }
    return true;
  }

  [[noreturn]] void Fail(const std::string& message) const {
    throw RinexHeaderError(name_ + ":" + std::to_string(lineNumber_) + ": " + message);
  }

  int LineNumber() const { return lineNumber_; }

 private:
  BlockLines& source_;
  const std::string& name_;
  int lineNumber_ = 0;
  std::size_t bytes_ = 0;
};

// `text` with its control bytes (a NUL among them) written as \xNN, so that
// a message quoting a corrupt field stays whole and readable.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
    out += escaped;
  }
  return out;
}

double ReadF14(const HeaderReader& reader, const std::string& line, int field) {
  const std::string::size_type first = 1 + 14 * static_cast<std::string::size_type>(field);
  const std::string text = Trim(Columns(line, first, first + 13));
  if (text.empty()) return 0.0;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The whole field must be the number: strtod stops at a NUL byte inside
  // the field as it stops at the field's end, and a corrupt field must not
  // read as the number before it (or as 0 when the NUL comes first). A
  // Fortran real is decimal: strtod's hexadecimal and "inf"/"nan" forms are
  // not numbers of this format.
  const bool decimal = text.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (!decimal || errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
    reader.Fail(std::string(kDeltaLabel) + ": \"" + Printable(text) + "\" in columns " +
                std::to_string(first) + "-" + std::to_string(first + 13) +
                " is not a number");
  }
  return value;
}

void CheckVersion(const HeaderReader& reader, const std::string& line, RinexAntenna* antenna) {
  if (TrimEnd(Columns(line, 61, 80)) != kVersionLabel) {
    reader.Fail(std::string("the first record is not \"") + kVersionLabel +
                "\": not a RINEX file");
  }
  antenna->version = Trim(Columns(line, 1, 9));
  const std::string type = Columns(line, 21, 21);
  if (type != "O") reader.Fail("file type \"" + Printable(type) + "\" in column 21 is not O (observation)");
  const char major = antenna->version.empty() ? '\0' : antenna->version.front();
  if (major != '2' && major != '3') {
    reader.Fail("RINEX version \"" + Printable(antenna->version) + "\" is not 2 or 3");
  }
}

// The two lines that open a Hatanaka-compressed file, when `line` (the
// first) is the first of them; the RINEX header's first line then follows.
void SkipCrinexLines(HeaderReader& reader, std::string* line, RinexAntenna* antenna) {
  if (TrimEnd(Columns(*line, 61, 80)) != kCrinexVersionLabel) return;
  if (Trim(Columns(*line, 21, 40)) != kCrinexType) {
    reader.Fail(std::string("\"") + kCrinexVersionLabel + "\" without \"" + kCrinexType +
                "\" in columns 21-40: not a Compact RINEX file");
  }
  antenna->crinexVersion = Trim(Columns(*line, 1, 9));
  if (!reader.Next(line) || TrimEnd(Columns(*line, 61, 80)) != kCrinexProgramLabel) {
    reader.Fail(std::string("the second line of a Compact RINEX file is not \"") + kCrinexProgramLabel + "\"");
  }
  if (!reader.Next(line)) reader.Fail("a Compact RINEX file without a RINEX header");
}

RinexAntenna ReadHeader(ByteSource& raw, const std::string& path) {
  DecodedBytes bytes = DecodeBytes(raw);
  BlockLines lines(*bytes.source, path);
  HeaderReader reader(lines, path);
  RinexAntenna antenna;
  antenna.gzip = bytes.gzip;
  std::string line;
  if (!reader.Next(&line)) throw RinexHeaderError(path + ": the file is empty");
  SkipCrinexLines(reader, &line, &antenna);
  CheckVersion(reader, line, &antenna);

  bool haveType = false;
  bool haveDelta = false;
  while (reader.Next(&line)) {
    const std::string label = TrimEnd(Columns(line, 61, 80));
    if (label == kEndLabel) {
      if (!haveType) {
        throw RinexHeaderError(path + ": the header has no \"" + kAntennaTypeLabel + "\" record");
      }
      if (!haveDelta) {
        throw RinexHeaderError(path + ": the header has no \"" + kDeltaLabel + "\" record");
      }
      return antenna;
    }
    if (label == kAntennaTypeLabel) {
      if (haveType) reader.Fail(std::string("a second \"") + kAntennaTypeLabel + "\" record");
      haveType = true;
      antenna.serialNumber = Trim(Columns(line, 1, 20));
      antenna.antennaType = TrimEnd(Columns(line, 21, 40));
      antenna.antennaTypeLine = reader.LineNumber();
    } else if (label == kDeltaLabel) {
      if (haveDelta) reader.Fail(std::string("a second \"") + kDeltaLabel + "\" record");
      haveDelta = true;
      antenna.heightM = ReadF14(reader, line, 0);
      antenna.eastM = ReadF14(reader, line, 1);
      antenna.northM = ReadF14(reader, line, 2);
    }
  }
  throw RinexHeaderError(path + ": no \"" + kEndLabel + "\" record: the header is truncated");
}

// Why a header file did not open, as a parenthesis after "cannot be opened
// for reading"; nothing for a file that exists but cannot be read.
std::string WhyNotOpened(fileio::FileProblem problem) {
  switch (problem) {
    case fileio::FileProblem::kMissing: return " (no such file or directory)";
    case fileio::FileProblem::kDirectory: return " (a directory)";
    case fileio::FileProblem::kNotRegular: return " (not a regular file)";
    default: return "";
  }
}

}  // namespace

RinexAntenna ReadRinexAntenna(const std::string& path) {
  fileio::RegularFile file(path);
  if (!file.IsOpen()) {
    throw RinexHeaderError(path + ": cannot be opened for reading" + WhyNotOpened(file.Problem()));
  }
  FileBytes bytes(std::move(file));
  return ReadHeader(bytes, path);
}

RinexAntenna ParseRinexAntenna(std::string_view bytes, const std::string& name) {
  MemoryBytes memory(bytes);
  return ReadHeader(memory, name);
}

}  // namespace app
