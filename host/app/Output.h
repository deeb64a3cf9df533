// How commands put their results on standard output: one JSON document with
// --json, else lines for a person to read.
#ifndef ANTFAC_HOST_APP_OUTPUT_H
#define ANTFAC_HOST_APP_OUTPUT_H

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace app {

// One JSON document, indented, followed by a line feed.
void PrintJson(std::ostream& out, const nlohmann::json& document);

// `value` with `decimals` digits after the point ("1.8079").
std::string Fixed(double value, int decimals);

// A float value of the library (an offset, a variation in mm) as the double
// of its shortest decimal, so that JSON prints 0.0874 and not the float's
// binary value 0.08740000152587891.
double FloatDecimal(float value);

// A JSON text, or "-" for null.
std::string TextOrDash(const nlohmann::json& value);

const char* YesNo(bool value);

// A warning on standard error ("antfac: warning: ..."), for what the person
// should know although the command goes on (a fallback taken, a table
// chosen for them).
void Warn(const std::string& message);

}  // namespace app

#endif  // ANTFAC_HOST_APP_OUTPUT_H
