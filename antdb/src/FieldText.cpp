#include "FieldText.h"

#include <vector>

#include "FixedColumns.h"
#include "platform/CodePage.h"

namespace antdb {

std::string FitField(std::string_view text, int fieldSize) {
  if (fieldSize <= 0) return {};
  std::string source(text);
  std::vector<char> field(static_cast<size_t>(fieldSize));
  platform::BoundedCopy(field.data(), source.c_str(), fieldSize);
  return std::string(TrimRight(std::string_view(field.data())));
}

void CopyField(char* dest, const std::string& text, int size) {
  platform::BoundedCopy(dest, text.c_str(), size);
}

}  // namespace antdb
