// Reads every calibration of an IGS ANTEX file in full: receiver type means,
// individual calibrations (a serial number) and satellite antennas (with
// their validity windows and nadir-dependent variations), each frequency
// with its own code, offset and the file's own grid steps. The handles of
// the C interface read a table file this way once, when they open; the
// table index that the sixteen operations read (AntexTable) stays as it is.
#ifndef ANTDB_SRC_ANTEXCALIBRATIONS_H
#define ANTDB_SRC_ANTEXCALIBRATIONS_H

#include <vector>

#include "Calibration.h"
#include "DiagnosticSink.h"
#include "TextFile.h"

namespace antdb {

// The calibrations of `file`, in file order. A malformed block is reported
// to `sink` and left out; the first block of a receiver name and serial is
// kept, a later one reported and left out. Satellite blocks of one PRN with
// other validity windows are all kept.
std::vector<Calibration> ReadAntexCalibrations(const TextFile& file, DiagnosticSink& sink);

}  // namespace antdb

#endif  // ANTDB_SRC_ANTEXCALIBRATIONS_H
