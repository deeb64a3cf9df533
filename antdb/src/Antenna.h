// An antenna of the open database: from the catalogue, from a table alone,
// or the built-in unknown external antenna. Texts already fit the record
// fields and attribute buffers they are copied into.
//
// A database may hold tens of thousands of table-only antennas, so what most
// antennas share is not stored for each: an empty long or display name stands
// for the database name, no methods for the one method "Vertical to ARP",
// and the texts that only the catalogue gives live apart, for the antennas
// that have them. Read them through the accessors.
#ifndef ANTDB_SRC_ANTENNA_H
#define ANTDB_SRC_ANTENNA_H

#include <array>
#include <memory>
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

// The texts of an antenna that only the catalogue gives.
struct CatalogueTexts {
  std::string code;              // empty or 2 bytes (attribute 5)
  std::string manufacturer;      // attribute 2
  std::string calibration;       // attribute 20 when no table has one
  std::vector<std::string> aliases;  // each at most 20 bytes
};

struct Antenna {
  std::string databaseName;      // unique, at most 40 bytes
  std::array<std::string, kSystemCount> systemNames;  // empty: not in that system
  std::string longName;          // at most 42 bytes; empty: the database name
  std::string displayName;       // attribute 10; empty: the database name
  std::string remark;            // attribute 21
  std::string suffix;            // attribute 23
  std::vector<Method> methods;   // ids unique, in record order; empty: Vertical to ARP alone
  std::unique_ptr<const CatalogueTexts> catalogue;  // null: no such texts
  int number = 0;                // unique; 0 is the unknown external antenna
  int defaultMethod = 0;         // one of the methods
  int phaseCenterMethod = 0;     // attribute 9, one of the methods
  int catalogueLine = 0;         // 0 when not from the catalogue
  bool external = true;          // attribute 22

  const std::string& LongName() const { return longName.empty() ? databaseName : longName; }
  const std::string& DisplayName() const { return displayName.empty() ? databaseName : displayName; }
  // At least one. Antennas without methods of their own have "Vertical to
  // ARP": the height is measured vertically to the antenna reference point,
  // so it passes unchanged.
  const std::vector<Method>& Methods() const {
    static const std::vector<Method> vertical{Method{0, "Vertical to ARP", 0.0, 0.0, 0.0}};
    return methods.empty() ? vertical : methods;
  }
  const std::string& Code() const { return catalogue ? catalogue->code : NoText(); }
  const std::string& Manufacturer() const { return catalogue ? catalogue->manufacturer : NoText(); }
  const std::string& Calibration() const { return catalogue ? catalogue->calibration : NoText(); }
  const std::vector<std::string>& Aliases() const {
    static const std::vector<std::string> none;
    return catalogue ? catalogue->aliases : none;
  }

 private:
  static const std::string& NoText() {
    static const std::string empty;
    return empty;
  }
};

}  // namespace antdb

#endif  // ANTDB_SRC_ANTENNA_H
