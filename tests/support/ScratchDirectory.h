// A fresh directory under the system's temporary directory for one test,
// removed with everything in it when the object goes. Optionally the process
// works in it while the object lives (the previous working directory comes
// back afterwards).
#ifndef ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H
#define ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testsupport {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(bool workInIt = false) {
    std::string pattern = (std::filesystem::temp_directory_path() / "antfac-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (workInIt) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }

  // Writes `content` byte for byte to `name` inside the directory.
  std::filesystem::path Write(const std::string& name, const std::string& content) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << content;
    return file;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H
