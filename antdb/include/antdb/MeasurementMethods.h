// An antenna's measurement methods with their geometry, as the catalogue
// gives them (or the one method "Vertical to ARP" of an antenna without
// methods of its own): what a program needs to tell a slant method from a
// vertical one, which the component's method list does not say. Values owned
// by the caller; one caller at a time.
#ifndef ANTDB_MEASUREMENTMETHODS_H
#define ANTDB_MEASUREMENTMETHODS_H

#include <string>
#include <vector>

#include "antdb/Export.h"

namespace antdb {

// Lengths in metres (the unit of the heights measured with the method).
struct MeasurementMethod {
  int id = 0;                      // 0..9
  std::string title;
  double horizontalRadius = 0.0;   // r: > 0 for a slant to the antenna's edge
  double verticalOffset = 0.0;     // v: the measuring point above the ARP
  double slantOffset = 0.0;        // a: added to the measured height
};

// Fills `methods` with the methods of the antenna whose database name is
// `databaseName`, in the catalogue's order. Returns false (methods untouched)
// when no database is open or the name is unknown.
// REQUIRES: databaseName and methods are not null.
ANTDB_EXPORT bool FindMeasurementMethods(const char* databaseName, std::vector<MeasurementMethod>* methods);

}  // namespace antdb

#endif  // ANTDB_MEASUREMENTMETHODS_H
