// An antenna's phase-centre model in the current table of the open database,
// as a value that the caller owns (for plots and reports; the component uses
// PcvGetVariationGrid instead).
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
  std::array<float, 3> offsetNeuMm{};  // north, east, up
  // rows * columns values; row i is elevation elevStart + i * elevStep,
  // column j azimuth j * azimuthStep; index i * columns + j.
  std::vector<float> valuesMm;
};

// Invariants: elevStep > 0; elevEnd = elevStart + (rows - 1) * elevStep;
// columns == 1 exactly when azimuthStep <= 0, else 360 / azimuthStep + 1;
// each frequency's valuesMm holds rows * columns values.
struct PhaseModel {
  FrequencyModel first;          // the table's first frequency (G01: GPS L1)
  FrequencyModel second;         // its second; meaningful when hasSecond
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

}  // namespace antdb

#endif  // ANTDB_PHASEMODEL_H
