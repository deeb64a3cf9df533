// An antenna of the open database: from the catalogue, from a table alone,
// or the built-in unknown external antenna. Texts already fit the record
// fields and attribute buffers they are copied into.
#ifndef ANTDB_SRC_ANTENNA_H
#define ANTDB_SRC_ANTENNA_H

#include <array>
#include <string>
#include <vector>

#include "NamingSystems.h"

namespace antdb {

// A measurement method; lengths in metres.
struct Method {
  int id = 0;                    // 0..9
  std::string title;
  double horizontalRadius = 0;   // r
  double verticalOffset = 0;     // v
  double slantOffset = 0;        // a
};

struct Antenna {
  std::string databaseName;      // unique, at most 40 bytes
  std::array<std::string, kSystemCount> systemNames;  // empty: not in that system
  std::string longName;          // at most 42 bytes
  int number = 0;                // unique; 0 is the unknown external antenna
  std::string code;              // empty or 2 bytes (attribute 5)
  std::string manufacturer;      // attribute 2
  std::string displayName;       // attribute 10
  std::string calibration;       // attribute 20 when no table has one
  std::string remark;            // attribute 21
  bool external = true;          // attribute 22
  std::string suffix;            // attribute 23
  std::vector<std::string> aliases;  // the catalogue's, each at most 20 bytes
  std::vector<Method> methods;   // at least one, ids unique, in record order
  int defaultMethod = 0;         // one of methods
  int phaseCenterMethod = 0;     // attribute 9, one of methods
  int catalogueLine = 0;         // 0 when not from the catalogue
};

}  // namespace antdb

#endif  // ANTDB_SRC_ANTENNA_H
