// DirectionInput: the directions of `pcc --input`, read one line at a time
// from a file or from standard input ("-"), so that any number of lines
// streams through in constant memory. A line holds an elevation and an
// azimuth in degrees, optionally after the antenna type they are for:
// "ANTENNA,ELEVATION,AZIMUTH" with commas, or blank- or tab-separated, where
// the last two fields are the angles and all before them is the antenna
// (whose name may hold blanks, as IGS names do). Blank lines and lines
// starting with '#' are skipped, and so is a first line that names the
// columns ("antenna,elevation,azimuth"). A line that is none of these, or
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
  std::string antenna;  // the antenna the line names; empty when it names none
  long long line = 0;   // 1-based line of the input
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
  // Reports `line`, whose text was `text`, on standard error as skipped
  // because of `why`, and counts it among the bad lines: for a line that
  // reads well but cannot be answered (an unknown antenna, a direction
  // outside the calibration).
  void Skip(long long line, const std::string& why);

 private:
  std::string name_;
  std::ifstream file_;
  std::istream* in_;
  long long line_ = 0;
  long long bad_ = 0;
  bool firstData_ = true;  // no line but blanks and comments read yet: it may name the columns
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_DIRECTIONINPUT_H
