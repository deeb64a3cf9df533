/*
 * Writes and splits fixed-column antenna names, the model padded so that the radome starts at
 * index 16.
 */
#include "IgsName.h"

#include <algorithm>

#include "FixedColumns.h"

namespace antdb {

std::size_t MakeIgsName(std::string_view model, std::string_view radome, char* name) {
  constexpr std::size_t kModelBytes = 15;
  constexpr std::size_t kRadomeBytes = kIgsNameLength - kModelBytes - 1;
  const std::string_view trimmed = TrimRight(model).substr(0, kModelBytes);
  trimmed.copy(name, trimmed.size());
  // Fills one byte past the model field, so the separating blank is there even after a 15-byte
  // model; a 3-byte model gets 13 blanks.
  std::fill(name + trimmed.size(), name + kModelBytes + 1, ' ');
  const std::string_view code = Trim(radome);
  const std::string_view written = (code.empty() ? std::string_view("NONE") : code).substr(0, kRadomeBytes);
  written.copy(name + kModelBytes + 1, written.size());
  return kModelBytes + 1 + written.size();
}

std::string RadomeOf(std::string_view name) {
  // 17 is the shortest length that leaves a byte of radome.
  if (name.size() < 17 || name.size() > static_cast<size_t>(kIgsNameLength) || name[15] != ' ') return {};
  const std::string_view radome = name.substr(16);
  if (radome.find(' ') != std::string_view::npos) return {};
  return std::string(radome);
}

}  // namespace antdb
