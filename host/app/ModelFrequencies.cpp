/*
 * Gives callers one list to loop over, whether a model has one frequency or two, and names the
 * offset's components by their north, east, up order.
 */
#include "host/app/ModelFrequencies.h"

#include "host/app/Output.h"

namespace app {

std::vector<const antdb::FrequencyModel*> ModelFrequencies(const antdb::PhaseModel& model) {
  // The list is shorter then, not padded with null.
  if (!model.hasSecond) return {&model.first};
  return {&model.first, &model.second};
}

nlohmann::json FrequencyOffsetJson(const antdb::FrequencyModel& frequency) {
  return {{"code", frequency.code},
          {"offset_north_mm", FloatDecimal(frequency.offsetNeuMm[0])},
          {"offset_east_mm", FloatDecimal(frequency.offsetNeuMm[1])},
          {"offset_up_mm", FloatDecimal(frequency.offsetNeuMm[2])}};
}

}  // namespace app
