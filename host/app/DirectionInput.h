// DirectionInput: the directions of `pcc --input`, read one line at a time
// from a file or from standard input ("-"), so that any number of lines
// streams through in constant memory. A line holds an elevation and an
// azimuth in degrees, separated by blanks, tabs or a comma; blank lines and
// lines starting with '#' are skipped. A line that is not such a pair, or
// longer than kMaxDirectionLineBytes, is reported on standard error with its
// number ("FILE:LINE: ...") and skipped. Single-threaded.
#ifndef ANTFAC_HOST_APP_DIRECTIONINPUT_H
#define ANTFAC_HOST_APP_DIRECTIONINPUT_H

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>

namespace app {

constexpr std::size_t kMaxDirectionLineBytes = 4096;

struct Direction {
  double elevationDeg = 0.0;
  double azimuthDeg = 0.0;
  long long line = 0;  // 1-based line of the input
};

class DirectionInput {
 public:
  // `path` is a file, or "-" for standard input. Throws
  // CommandError(kExitFailed) when the file cannot be opened.
  explicit DirectionInput(const std::string& path);
  DirectionInput(const DirectionInput&) = delete;
  DirectionInput& operator=(const DirectionInput&) = delete;

  // The next direction; false at the end of the input. Throws
  // CommandError(kExitFailed) when reading fails.
  bool Next(Direction* direction);

  long long BadLines() const { return bad_; }
  // The input as messages name it ("standard input" for "-").
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::ifstream file_;
  std::istream* in_;
  long long line_ = 0;
  long long bad_ = 0;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_DIRECTIONINPUT_H
