// A table's phase-centre model read at a direction, for the C++ API: the
// same interpolation as the C interface's, over the model's own order.
#include "GridInterpolation.h"
#include "antdb/PhaseModel.h"

namespace antdb {

double VariationAt(const PhaseModel& model, const FrequencyModel& frequency, double elevationDeg,
                   double azimuthDeg) {
  return InterpolatedVariation(NodesOf(model, frequency), elevationDeg * kRadiansPerDegree,
                               azimuthDeg * kRadiansPerDegree);
}

double CorrectionAt(const PhaseModel& model, const FrequencyModel& frequency, double elevationDeg,
                    double azimuthDeg) {
  return PhaseCentreCorrection(NodesOf(model, frequency), frequency.offsetNeuMm, elevationDeg * kRadiansPerDegree,
                               azimuthDeg * kRadiansPerDegree);
}

}  // namespace antdb
