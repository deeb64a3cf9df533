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
  // Two values, the common row, in one formatting.
  if (correction.values.size() == 2 && correction.values[0] && correction.values[1]) {
    return Formatted("%.2f  %.2f  %.*f  %.*f\n", correction.elevationDeg, correction.azimuthDeg,
                     kCorrectionDecimals, *correction.values[0], kCorrectionDecimals, *correction.values[1]);
  }
  std::string row = Formatted("%.2f  %.2f", correction.elevationDeg, correction.azimuthDeg);
  for (const std::optional<double>& value : correction.values) {
    row += value ? Formatted("  %.*f", kCorrectionDecimals, *value) : std::string("  -");
  }
  return row + '\n';
}

nlohmann::json CorrectionJson(const Correction& correction, const std::vector<std::string>& codes, const char* key) {
  nlohmann::json values = nlohmann::json::object();
  for (std::size_t k = 0; k < codes.size() && k < correction.values.size(); ++k) {
    values[codes[k]] = correction.values[k] ? nlohmann::json(*correction.values[k]) : nlohmann::json(nullptr);
  }
  return {{"elevation", correction.elevationDeg}, {"azimuth", correction.azimuthDeg}, {key, values}};
}

}  // namespace app
