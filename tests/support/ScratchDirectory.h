// A fresh directory under the system's temporary directory for one test,
// removed with everything in it when the object goes. Optionally the process
// works in it while the object lives (the previous working directory comes
// back afterwards).
#ifndef ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H
#define ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace testsupport {

class ScratchDirectory {
 public:
  explicit ScratchDirectory(bool workInIt = false) {
    path_ = CreateUniqueDirectory();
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
  // A directory of a random name that did not exist before: creating it is
  // what claims the name, so two tests never share one.
  static std::filesystem::path CreateUniqueDirectory() {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate = temporary / ("antfac-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) return candidate;
    }
    throw std::runtime_error("no fresh scratch directory in " + temporary.string());
  }

  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_SCRATCHDIRECTORY_H
