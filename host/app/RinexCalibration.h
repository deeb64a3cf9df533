// The individual calibration of a RINEX header's antenna: the calibration
// of the header's serial number (ANT #) when a table of the database holds
// one. Asked through the database library's C interface, on a handle of its
// own over the same database as the component's, since the component's
// interfaces give the type mean alone.
#ifndef ANTFAC_HOST_APP_RINEXCALIBRATION_H
#define ANTFAC_HOST_APP_RINEXCALIBRATION_H

#include <array>
#include <map>
#include <optional>
#include <string>

namespace app {

struct IndividualCalibration {
  std::string serial;  // its serial number, as the table writes it
  std::string table;   // the table it comes from
  // Per frequency code that it calibrates: the offset north, east, up in
  // millimetres, as the table holds it.
  std::map<std::string, std::array<float, 3>> offsetsNeuMm;
};

// The individual calibration of antenna `name` (its database name) with
// serial `serial` in the database at `databasePath` (empty: the default
// database); nullopt when the database holds none, or cannot be opened.
std::optional<IndividualCalibration> FindIndividualCalibration(const std::string& databasePath,
                                                               const std::string& name, const std::string& serial);

}  // namespace app

#endif  // ANTFAC_HOST_APP_RINEXCALIBRATION_H
