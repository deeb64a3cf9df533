// An antenna's phase-centre variations drawn as one SVG document for a person
// to look at: a title block (antenna, table, calibration, the phase-centre
// offset of each frequency by its code), one polar plot per frequency (zenith at the
// centre, horizon at the rim, azimuth clockwise from north, which is up, with
// labelled elevation rings and azimuth ticks), a colour scale in millimetres
// shared by both plots, and an elevation profile per frequency (the variation
// averaged over azimuth). A frequency that the model lacks is said, not drawn.
//
// Elements that tests and scripts look for carry ids: "offsets",
// "calibration", "profile-1" and "profile-2" (a profile only for a frequency
// the model holds).
#ifndef ANTFAC_HOST_APP_VARIATIONPLOT_H
#define ANTFAC_HOST_APP_VARIATIONPLOT_H

#include <string>
#include <string_view>
#include <vector>

#include "antdb/PhaseModel.h"

namespace app {

struct PlotCaption {
  std::string antenna;      // the antenna's name
  std::string calibration;  // the calibration text of the table; may be empty
  // The frequencies the plot is of, first then second, by their codes: the
  // panels, offsets and profiles are named by them, and a code the model
  // lacks is said to be absent.
  std::vector<std::string> codes;
};

// `text` (a name or calibration text from the database) as the character
// data of an SVG element: the one place that makes texts fit SVG. Bytes
// that are not UTF-8 are read as Latin-1 (Utf8Text.h), control characters
// and the non-characters U+FFFE and U+FFFF are shown visibly as "\xHH"
// (TerminalText.h), and the markup characters are entities, so the
// document is always well-formed XML.
std::string SvgText(std::string_view text);

// The SVG document. Cells whose values the model does not hold are left
// uncoloured.
std::string RenderVariationPlot(const antdb::PhaseModel& model, const PlotCaption& caption);

}  // namespace app

#endif  // ANTFAC_HOST_APP_VARIATIONPLOT_H
