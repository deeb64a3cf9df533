#include "fileio/PathText.h"

namespace fileio {

std::filesystem::path PathOfText(const std::string& text) { return std::filesystem::path(text); }

std::string TextOfPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace fileio
