#include "host/app/AntennaTexts.h"

namespace app {

namespace {

// Larger than the longest text an antenna hands out (a remark of 259 bytes).
constexpr int kAntennaTextSize = 512;

}  // namespace

std::optional<std::string> AntennaText(NyAntenna& antenna, int kind) {
  char buffer[kAntennaTextSize] = {};
  if (antenna.GetText(kind, buffer, kAntennaTextSize) != 0) return std::nullopt;
  return std::string(buffer);
}

std::string AntennaName(NyAntenna& antenna) {
  return AntennaText(antenna, kTextName).value_or(std::string());
}

}  // namespace app
