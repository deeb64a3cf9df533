// plot ANTENNA --out FILE.svg: the antenna's phase-centre variations, in the
// table chosen for it and of the frequencies asked for, as SVG: polar plots, offsets, calibration and elevation
// profiles. The antenna is resolved through the
// factory like every other command; its model comes from the database
// library, which holds the values the component interpolates.
#include <cctype>
#include <nlohmann/json.hpp>

#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTables.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/Output.h"
#include "host/app/ReplacedFile.h"
#include "host/app/VariationPlot.h"

namespace app {

namespace {

const char kSvgEnding[] = ".svg";

// The program writes SVG only: a name that promises another format would
// give a file that no viewer of that format opens.
void CheckSvgName(const std::string& out) {
  const std::string::size_type size = sizeof kSvgEnding - 1;
  std::string ending = out.size() >= size ? out.substr(out.size() - size) : std::string();
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (out.size() <= size || ending != kSvgEnding) {
    throw CommandError(kExitUsage, "--out " + out + ": plot writes SVG, so the name must end in "
                                   ".svg (turn it into PNG with `rsvg-convert FILE.svg -o FILE.png`)");
  }
}

}  // namespace

void RunPlot(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  CheckSvgName(invocation.out);
  const FoundAntenna found = FindAntenna(session.Factory(), invocation);
  NyAntenna& antenna = *found.antenna.Get();
  const std::string name = AntennaName(antenna);
  const ChosenModel chosen = ChooseModel(session.Factory(), antenna, invocation);
  const antdb::PhaseModel& model = chosen.model;
  const std::string svg = RenderVariationPlot(
      model, PlotCaption{name, AntennaText(antenna, kTextCalibration).value_or(std::string()), chosen.codes});
  ReplaceFile(invocation.out, svg);
  std::vector<std::string> drawn = {model.first.code};
  if (model.hasSecond) drawn.push_back(model.second.code);
  if (invocation.json) {
    nlohmann::json document = {{"antenna", name}, {"table", model.table}, {"out", invocation.out},
                               {"frequencies", drawn}};
    if (found.radomeFallback) document["radome_fallback"] = true;
    PrintJson(out, document);
    return;
  }
  out << "wrote " << invocation.out << ": " << name << ", table \"" << model.table << "\", frequencies "
      << FrequencyPairText(drawn) << '\n';
}

}  // namespace app
