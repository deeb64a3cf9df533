// The antenna records of a RINEX 2 or 3 observation header: "ANT # / TYPE"
// (serial number in columns 1-20, antenna type in 21-40) and "ANTENNA: DELTA
// H/E/N" (three F14.4 values), with record labels in columns 61-80. Only the
// header is read, up to "END OF HEADER".
//
// The file may be gzip-compressed (it is decompressed as it is read), and
// it may be Hatanaka-compressed (Compact RINEX, CRINEX 1.0 for RINEX 2 and
// 3.0 for RINEX 3): such a file starts with the two lines "CRINEX VERS   /
// TYPE" (version in columns 1-9, "COMPACT RINEX FORMAT" in 21-40) and
// "CRINEX PROG / DATE", after which the RINEX header follows as plain text;
// only the data records after it are compressed.
#ifndef ANTFAC_HOST_APP_RINEXHEADER_H
#define ANTFAC_HOST_APP_RINEXHEADER_H

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

struct RinexAntenna {
  std::string version;       // "RINEX VERSION / TYPE" columns 1-9, trimmed ("2.11")
  std::string serialNumber;  // columns 1-20 of "ANT # / TYPE", trimmed
  std::string antennaType;   // columns 21-40, trailing blanks removed (leading kept)
  int antennaTypeLine = 0;   // 1-based line of "ANT # / TYPE" (of the decompressed text)
  bool gzip = false;         // the file was gzip-compressed
  std::string crinexVersion; // "1.0" or "3.0" for a Hatanaka-compressed file, else empty
  // "ANTENNA: DELTA H/E/N", metres: height of the antenna reference point
  // above the marker, then its east and north eccentricities.
  double heightM = 0.0;
  double eastM = 0.0;
  double northM = 0.0;
};

// A header that cannot be read; what() names the file, the line (when there
// is one) and what is wrong.
class RinexHeaderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest header line accepted, without its line end. Header records
// are 80 columns; a longer line means the file is not a RINEX header, and the
// bound keeps a file without line ends (/dev/zero, a sparse file) from being
// read into memory.
constexpr std::size_t kMaxRinexLineBytes = 4096;

// The most header text read before "END OF HEADER", line ends included. A
// real header is a few hundred lines; the bound keeps a file of endless short
// lines, and gzip data that expands without end, from being read to its end.
constexpr std::size_t kMaxRinexHeaderBytes = 4 * 1024 * 1024;

// Reads the antenna records of the observation header in `path`, which must
// be a regular file (a FIFO or device is refused without being read, so
// nothing blocks). Reads no further than "END OF HEADER".
// Throws RinexHeaderError when the file cannot be opened or read, is not a
// RINEX 2 or 3 observation file (or such a file gzip- or CRINEX-compressed),
// is gzip data that is not valid or ends early, has a line longer than
// kMaxRinexLineBytes, more than kMaxRinexHeaderBytes before its end,
// lacks either record or "END OF HEADER", has one of them twice, or a DELTA
// H/E/N value is not a finite number. A blank F14.4 field reads as 0, as
// Fortran reads it.
RinexAntenna ReadRinexAntenna(const std::string& path);

// The same from the bytes of a file already in memory; `name` stands for
// the file in messages.
RinexAntenna ParseRinexAntenna(std::string_view bytes, const std::string& name);

}  // namespace app

#endif  // ANTFAC_HOST_APP_RINEXHEADER_H
