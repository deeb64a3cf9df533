// Which calibration of a RINEX header's antenna the database holds: the
// individual calibration of the header's serial number (ANT #) when a table
// has one, else the type mean. Asked through the database library's C
// interface, on a handle of its own over the same database as the
// component's, since the component's interfaces give the type mean alone.
#ifndef ANTFAC_HOST_APP_RINEXCALIBRATION_H
#define ANTFAC_HOST_APP_RINEXCALIBRATION_H

#include <optional>
#include <string>

namespace app {

struct RinexCalibration {
  bool individual = false;  // false: the type mean
  std::string serial;       // the serial number of an individual calibration
  std::string table;        // the table it comes from
};

// The calibration of antenna `name` (its database name) with serial
// `serial` in the database at `databasePath` (empty: the default
// database); nullopt when the database holds none of it.
std::optional<RinexCalibration> FindRinexCalibration(const std::string& databasePath, const std::string& name,
                                                     const std::string& serial);

}  // namespace app

#endif  // ANTFAC_HOST_APP_RINEXCALIBRATION_H
