#include "IgsName.h"

#include "FixedColumns.h"

namespace antdb {

std::string MakeIgsName(std::string_view model, std::string_view radome) {
  std::string name(TrimRight(model));
  name.resize(15, ' ');
  name += ' ';
  std::string_view code = Trim(radome);
  name += code.empty() ? std::string_view("NONE") : code;
  return name;
}

std::string RadomeOf(std::string_view name) {
  if (name.size() < 17 || name.size() > static_cast<size_t>(kIgsNameLength) || name[15] != ' ') return {};
  const std::string_view radome = name.substr(16);
  if (radome.find(' ') != std::string_view::npos) return {};
  return std::string(radome);
}

}  // namespace antdb
