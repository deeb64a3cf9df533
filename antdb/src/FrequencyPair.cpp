/*
 * Checks the shape only, one letter of the set then two digits: G00 passes.
 */
#include "FrequencyPair.h"

namespace antdb {

bool IsSystemCode(std::string_view code) {
  if (code.size() != 3 || std::string_view("GRECJSI").find(code[0]) == std::string_view::npos) return false;
  return code[1] >= '0' && code[1] <= '9' && code[2] >= '0' && code[2] <= '9';
}

}  // namespace antdb
