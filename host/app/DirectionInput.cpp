#include "host/app/DirectionInput.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>

#include "host/app/CommandError.h"

namespace app {

namespace {

// The carriage return counts as a separator because the file is opened in binary mode, so lines
// ending in CR LF parse like the others.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }

const char* SkipSeparators(const char* text) {
  while (*text != '\0' && IsSeparator(*text)) ++text;
  return text;
}

// A finite decimal number at `*text`, which then points past it.
bool ReadAngle(const char** text, double* value) {
  const char* start = SkipSeparators(*text);
  char* end = nullptr;
  errno = 0;
  *value = std::strtod(start, &end);
  // An overflow such as 1e999 sets ERANGE, which is why errno is cleared before the call.
  if (end == start || errno == ERANGE || !std::isfinite(*value)) return false;
  // strtod also reads hexadecimal numbers and "inf"/"nan": not angles here.
  for (const char* c = start; c != end; ++c) {
    if (!(std::isdigit(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' || *c == '+' ||
          *c == 'e' || *c == 'E')) {
      return false;
    }
  }
  // Rejects text glued to the number: "5x" fails, while "5,30" stops at the comma and leaves it
  // for the next call to skip.
  if (*end != '\0' && !IsSeparator(*end)) return false;
  *text = end;
  return true;
}

// `text` with the blanks, tabs and line-end CR around it removed.
std::string Trimmed(const std::string& text) {
  const std::string::size_type begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// The antenna and the two angle fields of a line: split at its commas when
// it has any, else the last two blank-separated fields and all before them.
// False when the line has not that shape.
bool SplitFields(const std::string& line, std::string* antenna, std::string* angles) {
  if (line.find(',') != std::string::npos) {
    const std::string::size_type last = line.rfind(',');
    const std::string::size_type before = last == 0 ? std::string::npos : line.rfind(',', last - 1);
    *antenna = before == std::string::npos ? std::string() : Trimmed(line.substr(0, before));
    if (before != std::string::npos && antenna->empty()) return false;
    *angles = line.substr(before == std::string::npos ? 0 : before + 1);
    return true;
  }
  // The last two blank-separated fields are the angles: `cut` moves back
  // over each field and the blanks before it.
  const std::string text = Trimmed(line);
  std::string::size_type cut = text.size();
  for (int field = 0; field < 2 && cut > 0; ++field) {
    const std::string::size_type blank = text.find_last_of(" \t", cut - 1);
    // The text is trimmed, so a blank always has a field before it.
    cut = blank == std::string::npos ? 0 : text.find_last_not_of(" \t", blank) + 1;
  }
  *antenna = text.substr(0, cut);
  *angles = text.substr(cut);
  return true;
}

// Whether `text` holds a word that names the elevation column: the line is
// then a header, not a direction.
bool NamesColumns(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("elevation") != std::string::npos;
}

// Whether the whole of `text` is one decimal number (so not an antenna).
bool IsNumber(const std::string& text) {
  const char* rest = text.c_str();
  double value = 0.0;
  return !text.empty() && ReadAngle(&rest, &value) && *SkipSeparators(rest) == '\0';
}

}  // namespace

DirectionInput::DirectionInput(const std::string& path)
    : name_(path == "-" ? std::string("standard input") : path), in_(&std::cin) {
  if (path == "-") return;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    throw CommandError(kExitFailed, path + ": is a directory; --input takes a file of \"elevation "
                                           "azimuth\" lines, or - for standard input");
  }
  errno = 0;
  file_.open(path, std::ios::binary);
  if (!file_) {
    const int reason = errno;
    throw CommandError(kExitFailed, path + ": cannot be opened for reading" +
                                        (reason != 0 ? std::string(" (") + std::strerror(reason) + ")" : std::string()) +
                                        "; --input takes a file of \"elevation azimuth\" lines, or - for standard input");
  }
  in_ = &file_;
}

bool DirectionInput::Next(Direction* direction) {
  char text[kMaxDirectionLineBytes + 2];
  for (;;) {
    in_->getline(text, sizeof text);
    if (in_->bad()) throw CommandError(kExitFailed, name_ + ": read error after line " + std::to_string(line_));
    const bool tooLong = in_->fail() && !in_->eof() && in_->gcount() == static_cast<std::streamsize>(sizeof text - 1);
    if (in_->fail() && !tooLong) return false;  // the end: nothing left to read
    ++line_;
    const std::string where = name_ + ":" + std::to_string(line_) + ": ";
    if (tooLong) {
      in_->clear();
      in_->ignore(std::numeric_limits<std::streamsize>::max(), '\n');
      std::cerr << "antfac: " << where << "the line is longer than " << kMaxDirectionLineBytes
                << " bytes; skipped\n";
      ++bad_;
      continue;
    }
    const char* first = SkipSeparators(text);
    if (*first == '\0' || *first == '#') {
      if (in_->eof()) return false;
      continue;
    }
    const bool mayNameColumns = firstData_;
    firstData_ = false;
    double elevation = 0.0;
    double azimuth = 0.0;
    // The common line, two angles alone, is read in place; only a line with
    // an antenna before its angles is split apart. (Splitting every line,
    // with rows formatted value by value, took a batch of a million lines
    // from 1.38 s to 1.76 s.)
    const char* rest = first;
    if (ReadAngle(&rest, &elevation) && ReadAngle(&rest, &azimuth) && *SkipSeparators(rest) == '\0') {
      direction->elevationDeg = elevation;
      direction->azimuthDeg = azimuth;
      direction->antenna.clear();
      direction->line = line_;
      return true;
    }
    std::string antenna;
    std::string angles;
    const bool split = SplitFields(text, &antenna, &angles);
    rest = angles.c_str();
    if (!split || antenna.empty() || IsNumber(antenna) || !ReadAngle(&rest, &elevation) ||
        !ReadAngle(&rest, &azimuth) || *SkipSeparators(rest) != '\0') {
      if (mayNameColumns && NamesColumns(text)) continue;
      std::cerr << "antfac: " << where << "\"" << text
                << "\" is not an elevation and an azimuth in degrees, after the antenna type or alone; skipped\n";
      ++bad_;
      continue;
    }
    direction->elevationDeg = elevation;
    direction->azimuthDeg = azimuth;
    direction->antenna = antenna;
    direction->line = line_;
    return true;
  }
}

}  // namespace app

namespace app {

void DirectionInput::Skip(long long line, const std::string& why) {
  std::cerr << "antfac: " << name_ << ":" << line << ": " << why << "; skipped\n";
  ++bad_;
}

}  // namespace app
