#include "host/app/RinexCalibration.h"

#include "antdb/AntennaDatabase.h"

namespace app {

std::optional<RinexCalibration> FindRinexCalibration(const std::string& databasePath, const std::string& name,
                                                     const std::string& serial) {
  antdb_database* db = nullptr;
  if (antdb_open(databasePath.empty() ? nullptr : databasePath.c_str(), &db) != ANTDB_OK) return std::nullopt;
  std::optional<RinexCalibration> found;
  const antdb_antenna* antenna = nullptr;
  unsigned used = 0;
  antdb_antenna_info info{};
  if (antdb_find_receiver(db, name.c_str(), nullptr, serial.c_str(), ANTDB_ANY_TABLE, 0, &antenna, &used) ==
          ANTDB_OK &&
      antdb_antenna_describe(antenna, &info) == ANTDB_OK) {
    found = RinexCalibration{(used & ANTDB_USED_INDIVIDUAL) != 0, info.serial, info.table};
  }
  antdb_close(db);
  return found;
}

}  // namespace app
