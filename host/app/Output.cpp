#include "host/app/Output.h"

#include <charconv>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "host/app/JsonText.h"

namespace app {

void PrintJson(std::ostream& out, const nlohmann::json& document) {
  out << JsonText(document, 2) << '\n';
}

std::string Fixed(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::string TextOrDash(const nlohmann::json& value) {
  // Any value that is not a string gives the dash, numbers included.
  return value.is_string() ? value.get<std::string>() : std::string("-");
}

double FloatDecimal(float value) {
  // The shortest digits that read back as the float (to_chars guarantees
  // it), read as a double: the nearest double to that decimal.
  char digits[64];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits - 1, value);
  *written.ptr = '\0';
  return std::strtod(digits, nullptr);
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

void Warn(const std::string& message) {
  // Flushed first so that results already written to std::cout come out before the warning.
  std::cout.flush();
  std::cerr << "antfac: warning: " << message << '\n';
}

}  // namespace app
