// The whole database library through its C API: one input becomes a
// database folder, which is opened and, when it opens, walked through every
// operation with exactly sized buffers (tests/support/DatabaseWalk.h). The
// library's own check of the folder must agree with the open.
//
// Input: the catalogue antennas.toml, an ANTEX table table.atx and an NGS
// table table.pcv, in that order, separated by a NUL byte. A part that is
// empty or missing is not written, so inputs reach a folder without a
// catalogue or with one table too. The separator cannot occur in a file;
// a file with a NUL byte is refused on reading, which the parser targets
// cover.
//
// The catalogue may name a table anywhere on the machine (an absolute or
// "../" path). An input that may do so is passed over, so that no input
// makes the library read a device, a FIFO or some large file outside the
// folder: that would be a fault of the target's surroundings, not of the
// library. Passed over are catalogues with a TOML unicode escape (a key
// spelt with one could be `file`) and those with a line that holds "file"
// followed by a '/', a '\\' or the start of a multi-line string.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "antdb/Diagnostics.h"
#include "fuzz/FuzzCheck.h"
#include "pcvlib/PcvApi.h"
#include "tests/support/DatabaseWalk.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileNames[] = {"antennas.toml", "table.atx", "table.pcv"};

// The folder of this process, on a memory file system where there is one;
// removed with its files when the process exits.
class ProcessFolder {
 public:
  ProcessFolder() {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("antfac-fuzz-database-" + std::to_string(getpid()));
    fs::create_directories(path_);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  ~ProcessFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& Folder() {
  static const ProcessFolder folder;
  return folder.Path();
}

// Writes `part` as `name` in the folder, or removes the file when `part` is
// empty.
void Place(const char* name, std::string_view part) {
  const fs::path file = Folder() / name;
  if (part.empty()) {
    std::error_code ignored;
    fs::remove(file, ignored);
    return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(part.data(), static_cast<std::streamsize>(part.size()));
  FUZZ_CHECK(out.good());
}

bool MayNameFilesOutsideTheFolder(std::string_view catalogue) {
  if (catalogue.find("\\u") != std::string_view::npos || catalogue.find("\\U") != std::string_view::npos) {
    return true;
  }
  while (!catalogue.empty()) {
    const size_t end = catalogue.find('\n');
    const std::string_view line = catalogue.substr(0, end);
    catalogue = end == std::string_view::npos ? std::string_view() : catalogue.substr(end + 1);
    const size_t key = line.find("file");
    if (key == std::string_view::npos) continue;
    const std::string_view value = line.substr(key);
    if (value.find_first_of("/\\") != std::string_view::npos || value.find("\"\"\"") != std::string_view::npos ||
        value.find("'''") != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const size_t end = rest.find('\0');
    part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (MayNameFilesOutsideTheFolder(parts[0])) return -1;  // not added to the corpus
  for (int i = 0; i < 3; ++i) Place(kFileNames[i], parts[i]);

  const std::string folder = Folder().string();
  const bool opens = PcvOpen(folder.c_str()) == 0;
  FUZZ_CHECK(antdb::CheckDatabase(folder.c_str()).opens == opens);
  // A failed open leaves the database before it open: only what this input
  // opened is walked.
  if (!opens) return 0;
  testsupport::WalkOpenDatabase([](const std::string& broken) {
    std::fprintf(stderr, "broken invariant: %s\n", broken.c_str());
    std::abort();
  });
  return 0;
}
