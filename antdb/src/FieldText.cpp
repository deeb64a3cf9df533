#include "FieldText.h"

#include <algorithm>
#include <cstring>

#include "FixedColumns.h"

namespace antdb {
namespace {

// The bytes of `text` that a field of `fieldSize` bytes holds before its NUL.
std::string_view FieldPart(std::string_view text, int fieldSize) {
  const size_t limit = fieldSize > 0 ? static_cast<size_t>(fieldSize - 1) : 0;
  return text.substr(0, std::min({text.find('\0'), text.size(), limit}));
}

}  // namespace

std::string_view FittedPart(std::string_view text, int fieldSize) { return TrimRight(FieldPart(text, fieldSize)); }

std::string FitField(std::string_view text, int fieldSize) { return std::string(FittedPart(text, fieldSize)); }

}  // namespace antdb
