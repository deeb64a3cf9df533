/*
 * Finds a signal's carrier frequency by a linear search of a constant table kept in megahertz, and
 * returns it in hertz.
 */
#include "CarrierFrequencies.h"

namespace antdb {
namespace {

struct Carrier {
  std::string_view code;
  double megahertz;
};

constexpr Carrier kCarriers[] = {
    // GPS
    {"G01", 1575.42}, {"G02", 1227.60}, {"G05", 1176.45},
    // GLONASS: FDMA centres, then the CDMA signals
    {"R01", 1602.00}, {"R02", 1246.00}, {"R04", 1600.995}, {"R06", 1248.06}, {"R03", 1202.025},
    // Galileo
    {"E01", 1575.42}, {"E05", 1176.45}, {"E07", 1207.14}, {"E08", 1191.795}, {"E06", 1278.75},
    // BeiDou
    {"C01", 1575.42}, {"C02", 1561.098}, {"C05", 1176.45}, {"C06", 1268.52}, {"C07", 1207.14},
    {"C08", 1191.795},
    // QZSS
    {"J01", 1575.42}, {"J02", 1227.60}, {"J05", 1176.45}, {"J06", 1278.75},
    // SBAS
    {"S01", 1575.42}, {"S05", 1176.45},
    // NavIC
    {"I05", 1176.45}, {"I09", 2492.028},
};

}  // namespace

double CarrierHertz(std::string_view code) {
  for (const Carrier& carrier : kCarriers) {
    if (carrier.code == code) return carrier.megahertz * 1.0e6;
  }
  // Zero doubles as the answer for an unlisted code, so a caller must test for it before dividing
  // by the result.
  return 0.0;
}

}  // namespace antdb
