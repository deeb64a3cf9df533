// plot ANTENNA --out FILE.svg: the antenna's phase-centre variations in the
// current table as SVG polar plots. The antenna is resolved through the
// factory like every other command; its model comes from the database
// library, which holds the values the component interpolates.
#include <fstream>
#include <nlohmann/json.hpp>

#include "antdb/PhaseModel.h"
#include "host/app/AntennaLookup.h"
#include "host/app/AntennaTexts.h"
#include "host/app/CommandError.h"
#include "host/app/Commands.h"
#include "host/app/FactoryTables.h"
#include "host/app/Output.h"
#include "host/app/PolarPlot.h"

namespace app {

void RunPlot(ComponentSession& session, const Invocation& invocation, std::ostream& out) {
  const Held<NyAntenna> antenna = FindAntenna(session.Factory(), invocation);
  const std::string name = AntennaName(*antenna.Get());
  antdb::PhaseModel model;
  if (!antdb::FindPhaseModel(name.c_str(), &model)) {
    const std::string table = CurrentTableOf(session.Factory()).value_or("(none)");
    throw CommandError(kExitFailed, "antenna \"" + name +
                                        "\" has no phase-centre variations in table \"" + table +
                                        "\"; choose another with --table (see `antfac tables`)");
  }
  const std::string svg = RenderPolarPlots(model, name + "  (table " + model.table + ")");
  {
    std::ofstream file(invocation.out, std::ios::binary | std::ios::trunc);
    file << svg;
    file.close();
    if (!file) {
      throw CommandError(kExitFailed, "cannot write " + invocation.out +
                                          "; check that its directory exists and is writable");
    }
  }
  if (invocation.json) {
    PrintJson(out, {{"antenna", name},
                    {"table", model.table},
                    {"out", invocation.out},
                    {"frequencies", model.hasSecond ? 2 : 1}});
    return;
  }
  out << "wrote " << invocation.out << ": " << name << ", table " << model.table << ", "
      << (model.hasSecond ? 2 : 1) << " frequenc" << (model.hasSecond ? "ies" : "y") << '\n';
}

}  // namespace app
