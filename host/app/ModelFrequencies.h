// The frequencies a phase-centre model holds, and how a frequency's offset
// is given in JSON documents (show, rinex).
#ifndef ANTFAC_HOST_APP_MODELFREQUENCIES_H
#define ANTFAC_HOST_APP_MODELFREQUENCIES_H

#include <nlohmann/json.hpp>
#include <vector>

#include "antdb/PhaseModel.h"

namespace app {

// The model's first frequency, and its second when it has one. Borrowed:
// valid while the model lives.
std::vector<const antdb::FrequencyModel*> ModelFrequencies(const antdb::PhaseModel& model);

// {"code", "offset_north_mm", "offset_east_mm", "offset_up_mm"}, the offsets
// as their shortest decimals.
nlohmann::json FrequencyOffsetJson(const antdb::FrequencyModel& frequency);

}  // namespace app

#endif  // ANTFAC_HOST_APP_MODELFREQUENCIES_H
