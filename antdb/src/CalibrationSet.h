// Every calibration of an opened database's table files, read in full when a
// handle of the C interface opens (AntexCalibrations for ANTEX files, the
// table's own models for NGS files, whose entries are type means of G01 and
// G02), and the lookups of the handle over them. Read-only once built, so
// that its lookups may run on several threads at once; it never reads a
// file after Build.
#ifndef ANTDB_SRC_CALIBRATIONSET_H
#define ANTDB_SRC_CALIBRATIONSET_H

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Calibration.h"
#include "Database.h"
#include "DiagnosticSink.h"

namespace antdb {

class CalibrationSet {
 public:
  // Reads the calibrations of every table file of `database` (each file
  // once, however many tables it gives). What is wrong with them goes to
  // `sink`.
  CalibrationSet(const Database& database, DiagnosticSink& sink);

  // The receiver calibration of IGS name `igsName` in table `table`: with a
  // non-empty `serial` its individual calibration when the table has one
  // (*individual true), else the type mean; null when the table has neither.
  const Calibration* Receiver(int table, std::string_view igsName, std::string_view serial, bool* individual) const;

  // The first satellite calibration, in table order, whose PRN code (or,
  // with `bySvn`, SVN code) is `code` and that is valid at `day` (with
  // `anyTime`, the one with no end of validity); null when none is.
  const Calibration* Satellite(std::string_view code, bool bySvn, bool anyTime, DayNumber day) const;

 private:
  struct File {
    std::vector<Calibration> calibrations;
    std::map<std::pair<std::string, std::string>, std::size_t, std::less<>> receivers;  // name, serial
  };
  std::vector<std::unique_ptr<const File>> files_;
  std::vector<const File*> fileOfTable_;  // per table of the database
};

}  // namespace antdb

#endif  // ANTDB_SRC_CALIBRATIONSET_H
