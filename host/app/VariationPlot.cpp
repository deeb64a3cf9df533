/*
 * Turns a phase model and its caption into one SVG string. RenderVariationPlot first takes a
 * single half-range in millimetres from the values of both frequencies, then hands it to the polar
 * cells, the colour bar and the profile, so that they can be compared. The helpers append to one
 * stream, and later elements paint over earlier ones, which makes the order of the calls part of
 * the picture. An absent frequency travels as a null pointer and an absent grid value as NaN,
 * which survives the averaging and is tested once at the end. Names, codes and calibration texts
 * pass through SvgText on their way into the stream.
 */
#include "host/app/VariationPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>
#include <vector>

#include "host/app/Output.h"
#include "host/app/TerminalText.h"
#include "host/app/Utf8Text.h"

namespace app {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 1480.0;
constexpr double kHeight = 640.0;
constexpr double kRadius = 190.0;    // horizon ring, pixels
constexpr double kCentreY = 370.0;
// With a radius of 190 the discs span x 60 to 440 and 510 to 890. The azimuth labels stand 18
// pixels further out, so the right plot's reach about 908, short of the colour bar at 940.
constexpr double kCentreX[] = {250.0, 700.0};
constexpr double kHeadingY = 150.0;  // frequency headings above the polar plots
constexpr double kBarX = 940.0;      // colour scale
constexpr double kBarTop = 170.0;
constexpr double kBarHeight = 400.0;
// An even count puts zero on the boundary between two steps: steps 19 and 20 have the values
// +0.025 and -0.025 of the limit.
constexpr int kBarSteps = 40;
// The elevation profile chart: elevation 0..90 across, PCV up.
constexpr double kProfileLeft = 1070.0;
constexpr double kProfileRight = 1440.0;
// The same top and bottom as the colour bar (170 and 170 + 400), so a value stands at the same
// height in both.
constexpr double kProfileTop = 170.0;
constexpr double kProfileBottom = 570.0;
constexpr const char* kProfileColours[] = {"#1f4e9c", "#d9641e"};
constexpr double kArcStepDeg = 5.0;  // polygon resolution of cell arcs
constexpr double kRingLabelAzimuthDeg = 22.0;
constexpr int kAzimuthTickDeg = 30;
// No-azimuth grids are drawn in sectors of this width, all of one value.
constexpr double kBandSectorDeg = 10.0;
// The smallest half-range of the colour scale, so that an all-zero model
// still has a scale, in millimetres.
constexpr double kMinScaleMm = 0.1;

// Pixel position of a direction: elevation in degrees (90 at the centre),
// azimuth in degrees clockwise from north (up).
struct Point {
  double x;
  double y;
};
// The radius is linear in elevation: 45 degrees lies 95 pixels from the centre. An elevation
// outside 0 to 90 is clamped to the rim or the centre. SVG's y grows downwards, hence the minus
// before the cosine; azimuth 90 at elevation 0 about centre 250 gives (440, 370).
Point Project(double centreX, double elevationDeg, double azimuthDeg) {
  const double r = kRadius * (90.0 - std::clamp(elevationDeg, 0.0, 90.0)) / 90.0;
  const double a = azimuthDeg * kPi / 180.0;
  return {centreX + r * std::sin(a), kCentreY - r * std::cos(a)};
}

// Diverging scale: blue below zero, white at zero, red above; `limitMm` is
// the half-range.
std::string Colour(double valueMm, double limitMm) {
  // `limitMm` must be above zero, which ScaleLimit ensures, and the callers drop NaN before they
  // come here. Clamping keeps each channel within 0 to 255, so the text fits "#rrggbb" and its
  // terminator.
  const double t = std::clamp(valueMm / limitMm, -1.0, 1.0);
  const int toward[3] = {t < 0 ? 33 : 178, t < 0 ? 102 : 24, t < 0 ? 172 : 43};
  const double weight = std::fabs(t);
  char text[8];
  const auto channel = [&](int index) {
    // Moves from white towards the end colour by the weight. At half the positive limit red is 255
    // - 77 * 0.5 = 216.5, rounded to 217, and the whole colour is "#d98c95".
    return static_cast<int>(std::lround(255.0 + (toward[index] - 255.0) * weight));
  };
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(0), channel(1), channel(2));
  return text;
}

// The value of row `row`, column `column`, or NaN when the model lacks it.
double Value(const antdb::PhaseModel& model, const antdb::FrequencyModel& frequency, int row,
             int column) {
  // Values are stored row by row. The column needs its own check: a column equal to `columns`
  // would otherwise read the first value of the next row.
  const long index = static_cast<long>(row) * model.columns + column;
  if (row < 0 || column < 0 || column >= model.columns || index < 0 ||
      index >= static_cast<long>(frequency.valuesMm.size())) {
    return std::numeric_limits<double>::quiet_NaN();
  }
  return frequency.valuesMm[static_cast<std::size_t>(index)];
}

// A cell between two elevations and two azimuths as a polygon.
void Cell(std::ostream& svg, double centreX, double lowDeg, double highDeg, double fromDeg,
          double toDeg, const std::string& fill) {
  std::vector<Point> points;
  // A span of 10 degrees gives two pieces of 5; a span below 5 still gets one, so the divisions by
  // `arcs` are defined.
  const int arcs = std::max(1, static_cast<int>(std::ceil((toDeg - fromDeg) / kArcStepDeg)));
  for (int k = 0; k <= arcs; ++k) {
    points.push_back(Project(centreX, lowDeg, fromDeg + (toDeg - fromDeg) * k / arcs));
  }
  // The upper arc runs backwards so that the outline closes without crossing itself.
  for (int k = arcs; k >= 0; --k) {
    points.push_back(Project(centreX, highDeg, fromDeg + (toDeg - fromDeg) * k / arcs));
  }
  // The thin stroke in the fill colour covers the hairline gaps that antialiasing leaves between
  // neighbouring cells.
  svg << "<polygon fill=\"" << fill << "\" stroke=\"" << fill << "\" stroke-width=\"0.5\" points=\"";
  for (const Point& p : points) svg << Fixed(p.x, 2) << ',' << Fixed(p.y, 2) << ' ';
  svg << "\"/>\n";
}

void Cells(std::ostream& svg, const antdb::PhaseModel& model,
           const antdb::FrequencyModel& frequency, double centreX, double limitMm) {
  // Rows and columns are grid nodes and cells lie between them, so n rows make n - 1 bands. A
  // model with fewer than two rows draws none.
  for (int row = 0; row + 1 < model.rows; ++row) {
    const double low = model.elevStart + row * model.elevStep;
    const double high = low + model.elevStep;
    // Without an azimuth step the band has one value, the mean of its lower and upper node in
    // column 0, repeated over 36 sectors.
    if (model.columns <= 1 || model.azimuthStep <= 0) {
      const double value = 0.5 * (Value(model, frequency, row, 0) + Value(model, frequency, row + 1, 0));
      if (std::isnan(value)) continue;
      for (double from = 0.0; from < 360.0; from += kBandSectorDeg) {
        Cell(svg, centreX, low, high, from, from + kBandSectorDeg, Colour(value, limitMm));
      }
      continue;
    }
    for (int column = 0; column + 1 < model.columns; ++column) {
      // The mean of the four corner nodes. One missing corner makes the sum NaN, and the cell is
      // skipped rather than coloured from the other three.
      const double value = 0.25 * (Value(model, frequency, row, column) +
                                   Value(model, frequency, row, column + 1) +
                                   Value(model, frequency, row + 1, column) +
                                   Value(model, frequency, row + 1, column + 1));
      if (std::isnan(value)) continue;
      // The first column is at azimuth 0. A step of 5 degrees with 73 columns gives 72 cells, the
      // last from 355 to 360.
      const double from = column * model.azimuthStep;
      Cell(svg, centreX, low, high, from, from + model.azimuthStep, Colour(value, limitMm));
    }
  }
}

// Elevation rings with their labels, azimuth spokes, ticks outside the rim
// every kAzimuthTickDeg labelled in degrees, and the compass points.
void Axes(std::ostream& svg, double centreX) {
  // The loop stops short of 90, where the ring would have radius zero. The horizon ring is drawn
  // thicker.
  for (int elevation = 0; elevation < 90; elevation += 15) {
    const double r = kRadius * (90.0 - elevation) / 90.0;
    svg << "<circle cx=\"" << centreX << "\" cy=\"" << kCentreY << "\" r=\"" << Fixed(r, 2)
        << "\" fill=\"none\" stroke=\"#555\" stroke-width=\"" << (elevation == 0 ? 1.5 : 0.6)
        << "\"/>\n";
    // Labels stand along one azimuth, clear of the compass points.
    const Point label = Project(centreX, elevation, kRingLabelAzimuthDeg);
    svg << "<text x=\"" << Fixed(label.x + 2, 2) << "\" y=\"" << Fixed(label.y - 2, 2)
        << "\" font-size=\"11\" fill=\"#222\">" << elevation << "&#176;</text>\n";
  }
  const char* compass[] = {"N", "E", "S", "W"};
  for (int azimuth = 0; azimuth < 360; azimuth += kAzimuthTickDeg) {
    const double a = azimuth * kPi / 180.0;
    const Point rim = Project(centreX, 0.0, azimuth);
    svg << "<line x1=\"" << centreX << "\" y1=\"" << kCentreY << "\" x2=\"" << Fixed(rim.x, 2)
        << "\" y2=\"" << Fixed(rim.y, 2) << "\" stroke=\"#555\" stroke-width=\"0.4\"/>\n";
    const double tickEnd = kRadius + 6.0;
    svg << "<line x1=\"" << Fixed(rim.x, 2) << "\" y1=\"" << Fixed(rim.y, 2) << "\" x2=\""
        << Fixed(centreX + tickEnd * std::sin(a), 2) << "\" y2=\"" << Fixed(kCentreY - tickEnd * std::cos(a), 2)
        << "\" stroke=\"#222\" stroke-width=\"1\"/>\n";
    const double r = kRadius + 18.0;
    const bool cardinal = azimuth % 90 == 0;
    // The 5 pixels added to y lower the text baseline, so that the label is roughly centred on its
    // spoke.
    svg << "<text x=\"" << Fixed(centreX + r * std::sin(a), 2) << "\" y=\""
        << Fixed(kCentreY - r * std::cos(a) + 5.0, 2) << "\" font-size=\"" << (cardinal ? 14 : 11)
        << "\" text-anchor=\"middle\" fill=\"#222\">";
    if (cardinal) {
      // `azimuth` is a multiple of 90 here, so the index runs from 0 to 3; 270 gives "W".
      svg << compass[azimuth / 90];
    } else {
      svg << azimuth << "&#176;";
    }
    svg << "</text>\n";
  }
}

// Draws the bar in flat steps, each coloured for the value at its middle. The first has 0.975 of
// the limit.
void ColourScale(std::ostream& svg, double limitMm) {
  const double stepHeight = kBarHeight / kBarSteps;
  for (int k = 0; k < kBarSteps; ++k) {
    // Top of the bar is +limit.
    const double value = limitMm - (k + 0.5) * 2.0 * limitMm / kBarSteps;
    // Each step is drawn 0.3 pixels taller than its 10, so that the next one overlaps it and no
    // seam shows.
    svg << "<rect x=\"" << kBarX << "\" y=\"" << Fixed(kBarTop + k * stepHeight, 2)
        << "\" width=\"24\" height=\"" << Fixed(stepHeight + 0.3, 2) << "\" fill=\""
        << Colour(value, limitMm) << "\"/>\n";
  }
  svg << "<rect x=\"" << kBarX << "\" y=\"" << kBarTop << "\" width=\"24\" height=\"" << kBarHeight
      << "\" fill=\"none\" stroke=\"#222\"/>\n";
  // Five labels: the limit, half of it, zero, and the same two below zero. Zero gets no plus sign.
  for (int k = 0; k <= 4; ++k) {
    const double value = limitMm - k * limitMm / 2.0;
    svg << "<text x=\"" << kBarX + 30 << "\" y=\"" << Fixed(kBarTop + k * kBarHeight / 4.0 + 4.0, 2)
        << "\" font-size=\"12\" fill=\"#222\">" << (value > 0 ? "+" : "") << Fixed(value, 1)
        << "</text>\n";
  }
  svg << "<text x=\"" << kBarX << "\" y=\"" << kBarTop - 12
      << "\" font-size=\"13\" fill=\"#222\">PCV, mm</text>\n";
}

// The largest magnitude of either frequency, never below kMinScaleMm. The range is symmetric so
// that zero stays white.
double ScaleLimit(const antdb::PhaseModel& model) {
  double limit = kMinScaleMm;
  // The order of the arguments matters: std::max returns its first one when the second is NaN, so
  // a NaN in the table does not become the limit.
  for (float v : model.first.valuesMm) limit = std::max(limit, std::fabs(static_cast<double>(v)));
  if (model.hasSecond) {
    for (float v : model.second.valuesMm) limit = std::max(limit, std::fabs(static_cast<double>(v)));
  }
  return limit;
}

// The variation of row `row` averaged over azimuth (the 360-degree column
// repeats the 0-degree one and is left out), or NaN when it is missing.
double RowMean(const antdb::PhaseModel& model, const antdb::FrequencyModel& frequency, int row) {
  // With 73 columns the mean is over 72, so north is not counted twice. A grid of one column is
  // its own mean.
  const int columns = model.columns > 1 ? model.columns - 1 : 1;
  double sum = 0.0;
  // One missing value makes the whole mean NaN, and Profile then leaves the row out.
  for (int column = 0; column < columns; ++column) sum += Value(model, frequency, row, column);
  return sum / columns;
}

// Frequency k by its code: the model's own, else the code asked for, else
// "second frequency" (a table of one frequency).
std::string FrequencyLabel(const antdb::FrequencyModel* const frequencies[2], const std::vector<std::string>& codes,
                           int k) {
  // `codes` may hold fewer than two entries, so the position is checked before it is read.
  if (frequencies[k] != nullptr && !frequencies[k]->code.empty()) return frequencies[k]->code;
  const std::size_t position = static_cast<std::size_t>(k);
  return position < codes.size() ? codes[position] : std::string(k == 0 ? "first frequency" : "second frequency");
}

// The elevation profile chart: one polyline per frequency the model holds.
void Profile(std::ostream& svg, const antdb::PhaseModel& model, const antdb::FrequencyModel* const frequencies[2],
             const std::vector<std::string>& codes, double limitMm) {
  const auto x = [](double elevation) {
    return kProfileLeft + (kProfileRight - kProfileLeft) * elevation / 90.0;
  };
  // The limit lies at the top and its negative at the bottom. With a limit of 5, the value 2.5
  // gives 170 + 400 * 2.5 / 10 = 270. A mean cannot exceed the largest magnitude, so the line
  // stays inside the frame.
  const auto y = [limitMm](double valueMm) {
    return kProfileTop + (kProfileBottom - kProfileTop) * (limitMm - valueMm) / (2.0 * limitMm);
  };
  svg << "<text x=\"" << (kProfileLeft + kProfileRight) / 2 << "\" y=\"" << kHeadingY
      << "\" font-size=\"15\" text-anchor=\"middle\">Elevation profile (mean over azimuth)</text>\n";
  svg << "<rect x=\"" << kProfileLeft << "\" y=\"" << kProfileTop << "\" width=\"" << kProfileRight - kProfileLeft
      << "\" height=\"" << kProfileBottom - kProfileTop << "\" fill=\"none\" stroke=\"#222\"/>\n";
  for (int elevation = 0; elevation <= 90; elevation += 15) {
    svg << "<line x1=\"" << Fixed(x(elevation), 2) << "\" y1=\"" << kProfileTop << "\" x2=\""
        << Fixed(x(elevation), 2) << "\" y2=\"" << kProfileBottom << "\" stroke=\"#ccc\" stroke-width=\"0.6\"/>\n"
        << "<text x=\"" << Fixed(x(elevation), 2) << "\" y=\"" << kProfileBottom + 16
        << "\" font-size=\"11\" text-anchor=\"middle\" fill=\"#222\">" << elevation << "&#176;</text>\n";
  }
  for (int k = 0; k <= 4; ++k) {
    const double value = limitMm - k * limitMm / 2.0;
    // k == 2 is the zero line, drawn darker than the others.
    svg << "<line x1=\"" << kProfileLeft << "\" y1=\"" << Fixed(y(value), 2) << "\" x2=\"" << kProfileRight
        << "\" y2=\"" << Fixed(y(value), 2) << "\" stroke=\"" << (k == 2 ? "#888" : "#ccc")
        << "\" stroke-width=\"0.6\"/>\n"
        << "<text x=\"" << kProfileLeft - 4 << "\" y=\"" << Fixed(y(value) + 4.0, 2)
        << "\" font-size=\"11\" text-anchor=\"end\" fill=\"#222\">" << (value > 0 ? "+" : "")
        << Fixed(value, 1) << "</text>\n";
  }
  svg << "<text x=\"" << (kProfileLeft + kProfileRight) / 2 << "\" y=\"" << kProfileBottom + 34
      << "\" font-size=\"12\" text-anchor=\"middle\" fill=\"#222\">elevation; PCV in mm</text>\n";
  for (int k = 0; k < 2; ++k) {
    // The legend stands below the chart, where no line can cross it.
    const double legendX = kProfileLeft + (kProfileRight - kProfileLeft) * k / 2.0;
    // Written before the null check below, so an absent frequency is still named in the legend but
    // gets no polyline.
    svg << "<text x=\"" << legendX << "\" y=\"" << kProfileBottom + 54 << "\" font-size=\"12\" fill=\""
        << kProfileColours[k] << "\">" << SvgText(FrequencyLabel(frequencies, codes, k))
        << (frequencies[k] == nullptr ? ": not in the calibration" : "") << "</text>\n";
    if (frequencies[k] == nullptr) continue;
    svg << "<polyline id=\"profile-" << k + 1 << "\" fill=\"none\" stroke=\"" << kProfileColours[k]
        << "\" stroke-width=\"2\" points=\"";
    for (int row = 0; row < model.rows; ++row) {
      const double elevation = model.elevStart + row * model.elevStep;
      const double value = RowMean(model, *frequencies[k], row);
      // A skipped row leaves no break: the line joins its neighbours directly. Elevations outside
      // the chart are dropped here, whereas Project clamps them.
      if (elevation < 0.0 || elevation > 90.0 || std::isnan(value)) continue;
      svg << Fixed(x(elevation), 2) << ',' << Fixed(y(value), 2) << ' ';
    }
    svg << "\"/>\n";
  }
}

// Antenna, table, calibration and the phase-centre offset of each frequency.
void TitleBlock(std::ostream& svg, const antdb::PhaseModel& model, const PlotCaption& caption,
                const antdb::FrequencyModel* const frequencies[2]) {
  const std::vector<std::string>& codes = caption.codes;
  svg << "<text x=\"" << kWidth / 2 << "\" y=\"32\" font-size=\"18\" text-anchor=\"middle\">"
      << SvgText(caption.antenna) << "  (table " << SvgText(model.table) << ")</text>\n";
  svg << "<text id=\"calibration\" x=\"" << kWidth / 2
      << "\" y=\"56\" font-size=\"13\" text-anchor=\"middle\">calibration: "
      << SvgText(caption.calibration.empty() ? std::string("not given") : caption.calibration) << "</text>\n";
  svg << "<g id=\"offsets\" font-size=\"13\" text-anchor=\"middle\">\n";
  for (int k = 0; k < 2; ++k) {
    // The two lines stand at y 78 and 98, above the headings at 150.
    svg << "<text x=\"" << kWidth / 2 << "\" y=\"" << 78 + 20 * k << "\">"
        << SvgText(FrequencyLabel(frequencies, codes, k)) << ": ";
    if (frequencies[k] == nullptr) {
      svg << "not in the calibration";
    } else {
      // The elements are in the order north, east, up.
      const auto& offset = frequencies[k]->offsetNeuMm;
      svg << "phase-centre offset north " << Fixed(offset[0], 2) << " east " << Fixed(offset[1], 2) << " up "
          << Fixed(offset[2], 2) << " mm";
    }
    svg << "</text>\n";
  }
  svg << "</g>\n";
}

}  // namespace

std::string SvgText(std::string_view text) {
  // U+FFFE and U+FFFF are valid UTF-8 but no XML characters.
  static const struct {
    // `form` is the three raw UTF-8 bytes to look for, `shown` the printable text that replaces
    // them.
    std::string_view form;
    const char* shown;
  } kNonCharacters[] = {{"\xEF\xBF\xBE", "\\xEF\\xBF\\xBE"}, {"\xEF\xBF\xBF", "\\xEF\\xBF\\xBF"}};
  // The order matters. A lone byte 0x85 first becomes the valid pair C2 85, a C1 control, which
  // VisibleText then shows. The other way round it would pass VisibleText as a stray byte and turn
  // into a raw control afterwards.
  const std::string visible = VisibleText(ValidUtf8(text));
  std::string escaped;
  escaped.reserve(visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const std::string_view rest = std::string_view(visible).substr(i);
    const auto nonCharacter = std::find_if(std::begin(kNonCharacters), std::end(kNonCharacters),
                                           [&](const auto& non) { return rest.substr(0, non.form.size()) == non.form; });
    if (nonCharacter != std::end(kNonCharacters)) {
      escaped += nonCharacter->shown;
      // Two bytes are skipped here and the loop's increment takes the third.
      i += nonCharacter->form.size() - 1;
      continue;
    }
    // Looking at single bytes is enough: the bytes of a multi-byte UTF-8 character are 0x80 or
    // above and cannot equal a markup character.
    switch (visible[i]) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += visible[i];
    }
  }
  return escaped;
}

std::string RenderVariationPlot(const antdb::PhaseModel& model, const PlotCaption& caption) {
  // Taken before anything is drawn, since the cells, the bar and the profile must share it.
  const double limitMm = ScaleLimit(model);
  std::ostringstream svg;
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"sans-serif\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  // The pointers borrow from `model`; the second is null when the model has one frequency.
  const antdb::FrequencyModel* const frequencies[2] = {&model.first, model.hasSecond ? &model.second : nullptr};
  TitleBlock(svg, model, caption, frequencies);
  for (int k = 0; k < 2; ++k) {
    const double centreX = kCentreX[k];
    svg << "<text x=\"" << centreX << "\" y=\"" << kHeadingY << "\" font-size=\"15\" text-anchor=\"middle\">"
        << "Frequency " << SvgText(FrequencyLabel(frequencies, caption.codes, k)) << "</text>\n";
    // The grey disc goes under the cells, so cells skipped for missing values show as grey.
    svg << "<circle cx=\"" << centreX << "\" cy=\"" << kCentreY << "\" r=\"" << kRadius
        << "\" fill=\"#eeeeee\"/>\n";
    if (frequencies[k] != nullptr) {
      Cells(svg, model, *frequencies[k], centreX, limitMm);
    } else {
      svg << "<text x=\"" << centreX << "\" y=\"" << kCentreY
          << "\" font-size=\"14\" text-anchor=\"middle\">not in the calibration</text>\n";
    }
    // Drawn after the cells, which would otherwise cover the rings and spokes.
    Axes(svg, centreX);
  }
  ColourScale(svg, limitMm);
  Profile(svg, model, frequencies, caption.codes, limitMm);
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace app
