// An antenna's phase-centre variations drawn as SVG polar plots for a person
// to look at: one plot per frequency, zenith at the centre and the horizon at
// the rim, azimuth clockwise from north (up), labelled elevation rings, and
// one colour scale in millimetres shared by both plots.
#ifndef ANTFAC_HOST_APP_POLARPLOT_H
#define ANTFAC_HOST_APP_POLARPLOT_H

#include <string>

#include "antdb/PhaseModel.h"

namespace app {

// The SVG document. `title` heads it (the antenna's name and table). Cells
// whose values the model does not hold are left uncoloured.
std::string RenderPolarPlots(const antdb::PhaseModel& model, const std::string& title);

}  // namespace app

#endif  // ANTFAC_HOST_APP_POLARPLOT_H
