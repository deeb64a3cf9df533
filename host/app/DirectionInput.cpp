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
  if (end == start || errno == ERANGE || !std::isfinite(*value)) return false;
  // strtod also reads hexadecimal numbers and "inf"/"nan": not angles here.
  for (const char* c = start; c != end; ++c) {
    if (!(std::isdigit(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' || *c == '+' ||
          *c == 'e' || *c == 'E')) {
      return false;
    }
  }
  if (*end != '\0' && !IsSeparator(*end)) return false;
  *text = end;
  return true;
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
    const char* rest = SkipSeparators(text);
    if (*rest == '\0' || *rest == '#') {
      if (in_->eof()) return false;
      continue;
    }
    double elevation = 0.0;
    double azimuth = 0.0;
    if (!ReadAngle(&rest, &elevation) || !ReadAngle(&rest, &azimuth) || *SkipSeparators(rest) != '\0') {
      std::cerr << "antfac: " << where << "\"" << text
                << "\" is not an elevation and an azimuth in degrees; skipped\n";
      ++bad_;
      continue;
    }
    direction->elevationDeg = elevation;
    direction->azimuthDeg = azimuth;
    direction->line = line_;
    return true;
  }
}

}  // namespace app
