#include "host/app/Correction.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace app {

namespace {

// printf-style formatting into a string of whatever length it needs. Rows
// of ordinary angles fit the stack buffer, which keeps batch runs of
// millions of rows free of allocations beyond the string itself.
std::string Formatted(const char* format, ...) {
  char text[160];
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  std::string formatted;
  if (length >= 0 && static_cast<std::size_t>(length) < sizeof text) {
    formatted.assign(text, static_cast<std::size_t>(length));
  } else if (length >= 0) {
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    formatted.assign(large.data(), static_cast<std::size_t>(length));
  }
  va_end(again);
  return formatted;
}

}  // namespace

std::string CorrectionRow(const Correction& correction) {
  if (correction.second) {
    return Formatted("%.2f  %.2f  %.*f  %.*f\n", correction.elevationDeg, correction.azimuthDeg,
                     kCorrectionDecimals, correction.first, kCorrectionDecimals, *correction.second);
  }
  return Formatted("%.2f  %.2f  %.*f  -\n", correction.elevationDeg, correction.azimuthDeg,
                   kCorrectionDecimals, correction.first);
}

nlohmann::json CorrectionJson(const Correction& correction) {
  return {{"elevation", correction.elevationDeg},
          {"azimuth", correction.azimuthDeg},
          {"correction1", correction.first},
          {"correction2", correction.second ? nlohmann::json(*correction.second) : nlohmann::json(nullptr)}};
}

}  // namespace app
