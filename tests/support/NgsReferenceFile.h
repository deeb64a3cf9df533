// An independent reader of NGS antenna calibration files ("ant_info.003",
// such as Debian's /usr/share/rtklib/ngs_abs.pcv), for tests that compare the
// product's answers with the file's own figures. It parses the fixed columns
// itself and shares no code with the antenna database library, so a fault in
// the library's reader cannot hide behind the same fault here.
//
// The reader returns plain values the caller owns; it keeps no state and may
// be called from any thread.
#ifndef ANTFAC_TESTS_SUPPORT_NGSREFERENCEFILE_H
#define ANTFAC_TESTS_SUPPORT_NGSREFERENCEFILE_H

#include <array>
#include <string>
#include <vector>

namespace testsupport {

// The calibration of one frequency, as written in the file.
struct NgsReferenceFrequency {
  std::array<double, 3> offsetMm{};      // north, east, up; mm
  std::array<double, 19> variationMm{};  // elevation 90, 85, ..., 0 degrees (file order); mm
};

struct NgsReferenceAntenna {
  int line = 0;              // 1-based line of the antenna line in the file
  std::string name;          // IGS name: model (15 columns), blank, radome (NONE when blank)
  std::string description;   // trimmed
  NgsReferenceFrequency l1;
  NgsReferenceFrequency l2;
};

// Every antenna block of the file at `path`, in file order (duplicates kept).
// Throws std::runtime_error, naming the line, when the file cannot be read or
// is not laid out as the format describes.
std::vector<NgsReferenceAntenna> ReadNgsReferenceFile(const std::string& path);

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_NGSREFERENCEFILE_H
