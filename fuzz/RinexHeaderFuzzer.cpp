// The RINEX header reader on arbitrary bytes: it answers with records of
// their documented widths and finite values (a version of 2 or 3, a trimmed
// antenna type), or refuses with
// RinexHeaderError; no other exception, no crash, no leak.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "host/app/RinexHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const app::RinexAntenna antenna = app::ParseRinexAntenna(bytes, "input.obs");
    FUZZ_CHECK(antenna.version.size() <= 9);
    FUZZ_CHECK(!antenna.version.empty() && (antenna.version[0] == '2' || antenna.version[0] == '3'));
    FUZZ_CHECK(antenna.serialNumber.size() <= 20);
    FUZZ_CHECK(antenna.antennaType.size() <= 20);
    FUZZ_CHECK(antenna.antennaType.empty() || antenna.antennaType.back() != ' ');
    FUZZ_CHECK(antenna.antennaTypeLine >= 2);
    FUZZ_CHECK(std::isfinite(antenna.heightM) && std::isfinite(antenna.eastM) &&
               std::isfinite(antenna.northM));
  } catch (const app::RinexHeaderError& error) {
    FUZZ_CHECK(std::string(error.what()).rfind("input.obs", 0) == 0);
  }
  return 0;
}
