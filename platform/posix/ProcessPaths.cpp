#include "platform/ProcessPaths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

const char kPathSeparator = '/';

std::string::size_type LastPathSeparator(const std::string& path) { return path.rfind(kPathSeparator); }

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExecutablePath() {
  std::vector<char> buffer(256);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink cuts silently and adds no terminator, so a full buffer may hold a cut path: 256
    // bytes read into 256 leads to another try with 512.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
