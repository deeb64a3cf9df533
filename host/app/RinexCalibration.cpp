/*
 * Looks up a serial number through the database's C interface and copies the result into C++
 * values that outlive the handle, which lasts only for the call. An empty serial, a failed open
 * and a failed lookup all give nullopt, so the caller treats them alike.
 */
#include "host/app/RinexCalibration.h"

#include "antdb/AntennaDatabase.h"

namespace app {

namespace {

constexpr double kMillimetresPerMetre = 1000.0;

}  // namespace

std::optional<IndividualCalibration> FindIndividualCalibration(const std::string& databasePath,
                                                               const std::string& name, const std::string& serial) {
  if (serial.empty()) return std::nullopt;
  antdb_database* db = nullptr;
  if (antdb_open(databasePath.empty() ? nullptr : databasePath.c_str(), &db) != ANTDB_OK) return std::nullopt;
  std::optional<IndividualCalibration> found;
  const antdb_antenna* antenna = nullptr;
  unsigned used = 0;
  antdb_antenna_info info{};
  // The lookup can succeed without having used an individual calibration, so the flag in used
  // decides whether its result counts.
  if (antdb_find_receiver(db, name.c_str(), nullptr, serial.c_str(), ANTDB_ANY_TABLE, 0, &antenna, &used) ==
          ANTDB_OK &&
      (used & ANTDB_USED_INDIVIDUAL) != 0 && antdb_antenna_describe(antenna, &info) == ANTDB_OK) {
    found = IndividualCalibration{info.serial, info.table, {}};
    for (int index = 0; index < info.frequency_count; ++index) {
      const char* code = antdb_frequency_code(antenna, index);
      double offsetM[3] = {};
      // A code skipped here is absent from the map, so CoversEveryFrequency turns the calibration
      // down when the model has that frequency.
      if (code == nullptr || antdb_offset(antenna, code, offsetM) != ANTDB_OK) continue;
      // The library holds offsets as float millimetres and hands them out
      // in metres: back in millimetres and to float, they are the table's.
      found->offsetsNeuMm[code] = {static_cast<float>(offsetM[0] * kMillimetresPerMetre),
                                   static_cast<float>(offsetM[1] * kMillimetresPerMetre),
                                   static_cast<float>(offsetM[2] * kMillimetresPerMetre)};
    }
  }
  antdb_close(db);
  return found;
}

}  // namespace app
