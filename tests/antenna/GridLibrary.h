// Test helper: makes the recording fake a library with one phase-centre grid
// for every antenna, under a current table name that the test sets. The value
// arrays are the helper's own, sized exactly rows x columns.
#ifndef ANTFAC_TESTS_ANTENNA_GRIDLIBRARY_H
#define ANTFAC_TESTS_ANTENNA_GRIDLIBRARY_H

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fake/FakeLibrary.h"

namespace testsupport {

constexpr double kDegreesPerRadian = 57.29577951308232;

// A radian value whose product with kDegreesPerRadian is exactly `degrees`
// where one lies near degrees / kDegreesPerRadian, so that a case's angle
// falls where the test says; otherwise the nearest quotient.
inline double Radians(double degrees) {
  const double first = degrees / kDegreesPerRadian;
  double up = first;
  double down = first;
  for (int step = 0; step < 64; ++step) {
    if (up * kDegreesPerRadian == degrees) return up;
    if (down * kDegreesPerRadian == degrees) return down;
    up = std::nextafter(up, HUGE_VAL);
    down = std::nextafter(down, -HUGE_VAL);
  }
  return first;
}

struct GridShape {
  int16_t elevStart;
  int16_t elevEnd;
  int16_t elevStep;
  int16_t azimuthStep;
  bool secondGrid;
};

class GridLibrary {
 public:
  explicit GridLibrary(GridShape shape) { SetShape(shape); Install(); }

  void SetShape(GridShape shape) {
    header = PhaseGridRecord{};
    header.elevStart = shape.elevStart;
    header.elevEnd = shape.elevEnd;
    header.elevStep = shape.elevStep;
    header.azimuthStep = shape.azimuthStep;
    header.hasSecondGrid = shape.secondGrid ? 1 : 0;
    const float offset1[3] = {1.5f, -2.25f, 60.0f};
    const float offset2[3] = {0.5f, 1.0f, 55.0f};
    std::memcpy(header.offset1, offset1, sizeof offset1);
    std::memcpy(header.offset2, offset2, sizeof offset2);
    if (shape.elevStep > 0 && shape.elevEnd >= shape.elevStart) {
      rows = (shape.elevEnd - shape.elevStart) / shape.elevStep + 1;
      columns = shape.azimuthStep > 0 ? 360 / shape.azimuthStep + 1 : 1;
      values1.assign(static_cast<size_t>(rows * columns), 0.0f);
      values2.assign(shape.secondGrid ? values1.size() : 0, 0.0f);
      for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
          values1[static_cast<size_t>(i * columns + j)] = static_cast<float>((i * 7 + j * 3) % 23) - 11.0f;
          if (shape.secondGrid) values2[static_cast<size_t>(i * columns + j)] = 0.25f * static_cast<float>(i - j);
        }
      }
    }
  }

  // The library's answers; the handlers read these members at each call.
  void Install() {
    auto& fake = pcvfake::FakeLibrary::Instance();
    fake.getCurrentTable = [this](char* name) {
      if (tableFails) return -1;
      std::strcpy(name, table.c_str());
      return 0;
    };
    fake.checkVariation = [this](const AntennaRecord*) { return hasVariation ? 0 : 1; };
    fake.getVariationGrid = [this](const AntennaRecord*, PhaseGridRecord* grid) {
      if (gridFails) return -1;
      *grid = header;
      grid->grid1 = values1.empty() ? nullptr : values1.data();
      grid->grid2 = values2.empty() ? nullptr : values2.data();
      return 0;
    };
  }

  double Value1(int i, int j) const { return values1[static_cast<size_t>(i * columns + j)]; }
  double Value2(int i, int j) const { return values2[static_cast<size_t>(i * columns + j)]; }

  std::string table = "NGS";
  bool tableFails = false;
  bool hasVariation = true;
  bool gridFails = false;
  PhaseGridRecord header{};
  std::vector<float> values1;
  std::vector<float> values2;
  int rows = 0;
  int columns = 0;
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_ANTENNA_GRIDLIBRARY_H
