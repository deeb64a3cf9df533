#include "TableFileName.h"

#include <string_view>

namespace antdb {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string TableExtension(const std::string& fileName) {
  std::string name = Lower(fileName);
  if (EndsWith(name, ".gz")) name.resize(name.size() - 3);
  for (const char* extension : {".atx", ".pcv", ".003"}) {
    // A name that is only the extension (".atx") is a hidden file, no table.
    if (EndsWith(name, extension) && name.size() > 4) return extension;
  }
  return {};
}

}  // namespace antdb
