/*
 * Compares lengths first, so std::equal never reads past the reserved name, then bytes with only A
 * to Z folded, whatever the locale.
 */
#include "UnknownAntenna.h"

#include <algorithm>

namespace antdb {
namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsUnknownAntennaName(std::string_view name) {
  const std::string_view unknown(kUnknownName);
  return name.size() == unknown.size() && std::equal(name.begin(), name.end(), unknown.begin(), [](char a, char b) {
           return FoldAscii(a) == FoldAscii(b);
         });
}

}  // namespace antdb
