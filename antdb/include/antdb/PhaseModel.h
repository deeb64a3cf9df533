// An antenna's phase-centre model in a table of the open database, as a
// value that the caller owns (for plots and reports; the component uses
// PcvGetVariationGrid instead): of the table's own frequency pair, or of any
// one or two frequencies that the antenna's calibration in the table's file
// holds.
//
// Units and frames: offsets are north, east, up in millimetres from the
// antenna reference point to the mean phase centre; variations are in
// millimetres; angles are whole degrees, elevation above the horizon and
// azimuth clockwise from north. Threads: one caller at a time.
#ifndef ANTDB_PHASEMODEL_H
#define ANTDB_PHASEMODEL_H

#include <array>
#include <string>
#include <vector>

#include "antdb/Export.h"

namespace antdb {

// The offset and variation grid of one frequency.
struct FrequencyModel {
  std::string code;                    // its ANTEX frequency code ("G01", "R02", "E05")
  std::array<float, 3> offsetNeuMm{};  // north, east, up
  // rows * columns values; row i is elevation elevStart + i * elevStep,
  // column j azimuth j * azimuthStep; index i * columns + j.
  std::vector<float> valuesMm;
};

// Invariants: elevStep > 0; elevEnd = elevStart + (rows - 1) * elevStep;
// columns == 1 exactly when azimuthStep <= 0, else 360 / azimuthStep + 1;
// each frequency's valuesMm holds rows * columns values.
struct PhaseModel {
  FrequencyModel first;          // the first frequency asked for (by default the table's: G01)
  FrequencyModel second;         // the second; meaningful when hasSecond
  bool hasSecond = false;
  int elevStart = 0;             // degrees, elevation of row 0
  int elevEnd = 0;               // degrees, elevation of the last row
  int elevStep = 0;              // degrees
  int azimuthStep = 0;           // degrees; 0: one column, no azimuth term
  int rows = 0;
  int columns = 0;
  std::string table;             // name of the table the model comes from
};

// Fills `model` with the model of the antenna whose database name is
// `databaseName`, from the current table. Returns false (model untouched)
// when no database is open, the name is unknown, or the current table holds
// no usable calibration of that antenna.
// REQUIRES: databaseName and model are not null.
ANTDB_EXPORT bool FindPhaseModel(const char* databaseName, PhaseModel* model);

// Fills `model` with the model of the antenna for the frequencies `first`
// and `second` (empty: one frequency only) of its calibration in the file of
// table `table` (0-based, list order), whatever the table's own pair: the
// file is the table's, the frequencies are the caller's. `model.table` is
// the table's name. The model is built afresh for the caller and not kept.
// Returns false (model untouched) when no database is open, the table or
// the name is unknown, the calibration lacks `first`, or its values are
// malformed (`antfac check-db` reports them). A calibration that lacks
// `second` gives a model without it (hasSecond false).
// REQUIRES: databaseName, first, second and model are not null.
ANTDB_EXPORT bool FindPhaseModelOf(const char* databaseName, int table, const char* first, const char* second,
                                   PhaseModel* model);

// The frequency codes of the antenna's calibration in the file of table
// `table`, in file order ("G01", "G02", "R01", ...); empty when no database
// is open, the table or the name is unknown, or the file does not hold the
// antenna. REQUIRES: databaseName is not null.
ANTDB_EXPORT std::vector<std::string> CalibratedFrequencies(const char* databaseName, int table);

// The variation of `frequency` at a direction, in metres: the bilinear
// interpolation that the component computes over its grid and that
// antdb_variation computes over a calibration, in the same operations, so
// that over the same values all three give the same bits. Elevation and
// azimuth in degrees; an elevation past the model's last row or below the
// horizon is read as those do (its absolute value, brought back by the
// last row's elevation), so a caller that wants a range checks it first.
// REQUIRES: frequency is model.first or model.second; both angles finite.
ANTDB_EXPORT double VariationAt(const PhaseModel& model, const FrequencyModel& frequency, double elevationDeg,
                                double azimuthDeg);

// The correction of `frequency` at the direction, in metres, with the
// component's sign: the offset projected onto the direction, less the
// variation. REQUIRES: as VariationAt.
ANTDB_EXPORT double CorrectionAt(const PhaseModel& model, const FrequencyModel& frequency, double elevationDeg,
                                 double azimuthDeg);

}  // namespace antdb

#endif  // ANTDB_PHASEMODEL_H
