// An antenna of the open database: from the catalogue, from a table alone,
// or the built-in unknown external antenna. The load gathers what it knows
// of an antenna in an AntennaDescription; the database keeps it as an
// Antenna. Texts already fit the record fields and attribute buffers they are
// copied into.
//
// A database may hold tens of thousands of table-only antennas, and a lookup
// or a step of the walk hands one out as an AntennaRecord. So an Antenna
// keeps the record that it is delivered as (for the null naming system) ready
// made, and that record holds its database name, long name, number, default
// method and method ids: a delivery is one copy of it. What most antennas
// share is not stored for each: a name in a naming system that is the
// database name, no display name (the database name), no methods (the one
// method "Vertical to ARP"); what only the catalogue gives (names of their
// own in the naming systems, display name, methods, code, manufacturer,
// calibration, aliases) lives apart, for the antennas that have it. Read
// them through the accessors.
#ifndef ANTDB_SRC_ANTENNA_H
#define ANTDB_SRC_ANTENNA_H

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NameKey.h"
#include "NamingSystems.h"
#include "pcvlib/PcvRecords.h"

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

// An antenna as the load gathers it, every part in full.
struct AntennaDescription {
  std::string databaseName;      // unique, at most 40 bytes
  std::array<std::string, kSystemCount> systemNames;  // at most 40 bytes; empty: not in that system
  std::string longName;          // at most 42 bytes; empty: the database name
  std::string displayName;       // attribute 10; empty: the database name
  std::string remark;            // attribute 21
  std::string suffix;            // attribute 23
  std::vector<Method> methods;   // ids unique, at most ten, in record order; empty: Vertical to ARP alone
  std::unique_ptr<const CatalogueTexts> catalogue;  // null: no such texts
  int number = 0;                // unique, not negative; 0 is the unknown external antenna
  int defaultMethod = 0;         // one of the methods
  int phaseCenterMethod = 0;     // attribute 9, one of the methods
  int catalogueLine = 0;         // 0 when not from the catalogue
  bool external = true;          // attribute 22

  // At least one. Antennas without methods of their own have "Vertical to
  // ARP": the height is measured vertically to the antenna reference point,
  // so it passes unchanged.
  const std::vector<Method>& Methods() const;
};

class Antenna {
 public:
  explicit Antenna(AntennaDescription description);
  // A table-only antenna, built straight into its record: `igsName` is its
  // database name, its RINEX name and its long name, its suffix the name's
  // radome, its one method Vertical to ARP. `remark` is the table's text
  // about it, which the antenna views and does not copy: the database holds
  // its tables as long as its antennas.
  // REQUIRES: igsName holds no NUL byte and fits a record's name field.
  Antenna(std::string_view igsName, int number, std::string_view remark);

  // The record as PcvFindByName and PcvNextAntenna deliver it: the name in
  // `system` (kAllSystems: the database name), then the long name (the
  // database name when it has none), number, default method and method ids
  // (-1 after the last). Every byte is written.
  void FillRecord(int system, AntennaRecord* record) const {
    *record = record_;
    if (own_ != nullptr && system != kAllSystems) FillOwnName(system, record);
  }

  std::string_view DatabaseName() const { return std::string_view(record_.name, databaseNameSize_); }
  // The names as a record's 41-byte name field holds them: zero-filled after
  // the text. The name in `system` (0..kSystemCount-1).
  // REQUIRES (NameFieldIn): InSystem(system).
  const char* DatabaseNameField() const { return record_.name; }
  const char* NameFieldIn(int system) const {
    return own_ != nullptr ? own_->systemNames[system] : record_.name;
  }
  bool InSystem(int system) const { return ((systems_ >> system) & 1U) != 0; }
  // The antenna's name in `system` (0..kSystemCount-1): empty when it is not
  // in that system.
  std::string_view SystemName(int system) const {
    if (!InSystem(system)) return {};
    return own_ != nullptr ? std::string_view(own_->systemNames[system]) : DatabaseName();
  }
  // True when `key` is one of its names (database name or a system's name).
  bool HasName(const NameKey& key) const;

  int Number() const { return record_.number; }
  std::string_view DisplayName() const;
  std::string_view Remark() const { return remark_; }
  const std::string& Suffix() const { return suffix_; }
  const std::vector<Method>& Methods() const;
  int PhaseCenterMethod() const { return phaseCenterMethod_; }
  bool External() const { return external_; }
  int CatalogueLine() const { return own_ ? own_->line : 0; }
  const std::string& Code() const;
  const std::string& Manufacturer() const;
  const std::string& Calibration() const;
  const std::vector<std::string>& Aliases() const;

 private:
  // What an antenna has that a table-only antenna has not; null for those
  // (and for the unknown antenna).
  struct OwnParts {
    char systemNames[kSystemCount][kAntennaNameSize] = {};  // zero-filled; empty: not in that system
    std::string displayName;     // empty: the database name
    std::vector<Method> methods;   // empty: Vertical to ARP alone
    std::unique_ptr<const CatalogueTexts> texts;  // null: none
    std::string remark;          // what remark_ views for an antenna that is not table-only
    int line = 0;                // catalogue line; 0: not from the catalogue
  };

  void FillOwnName(int system, AntennaRecord* record) const;
  // The record's method ids: those of `methods`, then -1 to the end.
  void FillMethodIds(const std::vector<Method>& methods);

  AntennaRecord record_;         // for the null naming system
  int phaseCenterMethod_ = 0;
  unsigned char databaseNameSize_ = 0;
  unsigned char systems_ = 0;    // bit s: the antenna is in naming system s
  bool external_ = true;
  // Attribute 21: a view of own_->remark, or of the table's text about a
  // table-only antenna; empty for none.
  std::string_view remark_;
  std::string suffix_;
  std::unique_ptr<const OwnParts> own_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_ANTENNA_H
