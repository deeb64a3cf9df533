// The whole-block ANTEX reader of the C interface's handles on arbitrary
// bytes in memory: every calibration it keeps is consistent (each frequency's
// grid holds the values its steps give, codes are unique), and the
// interpolation and correction over it give finite numbers at any finite
// direction, reading inside its arrays (AddressSanitizer).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "AntexCalibrations.h"
#include "GridInterpolation.h"
#include "TextFile.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  antdb::DiagnosticSink sink;
  const std::unique_ptr<antdb::TextFile> file =
      antdb::MakeTextFile("input.atx", std::string(reinterpret_cast<const char*>(data), size), sink);
  if (file == nullptr) return 0;
  const double directions[][2] = {{0.0, 0.0}, {0.7, 6.2}, {1.5707963267948966, 3.0}, {-0.3, -7.0},
                                  {12.0, 1e6}, {1e300, -1e300}, {0.2617993877991494, 6.283185307179586}};
  for (const antdb::Calibration& c : antdb::ReadAntexCalibrations(*file, sink)) {
    FUZZ_CHECK(!c.frequencies.empty());
    FUZZ_CHECK(!c.name.empty());
    std::set<std::string> codes;
    for (const antdb::FrequencyCalibration& f : c.frequencies) {
      FUZZ_CHECK(codes.insert(f.code).second);
      FUZZ_CHECK(f.zenithCount >= 1 && f.dzen > 0 && f.zen1 >= 0 && f.Zen2() <= 180.0 + 1e-6);
      FUZZ_CHECK(f.noaziMm.size() == static_cast<std::size_t>(f.zenithCount));
      FUZZ_CHECK((f.dazi > 0) == (f.azimuthCount > 0));
      FUZZ_CHECK(f.azimuthMm.size() == static_cast<std::size_t>(f.azimuthCount) * f.noaziMm.size());
      if (f.azimuthCount > 0) FUZZ_CHECK(std::fabs((f.azimuthCount - 1) * f.dazi - 360.0) < 1e-6);
      const antdb::GridNodes grid = antdb::NodesOf(f);
      for (const auto& d : directions) {
        FUZZ_CHECK(std::isfinite(antdb::InterpolatedVariation(grid, d[0], d[1])));
        FUZZ_CHECK(std::isfinite(antdb::PhaseCentreCorrection(grid, f.offsetMm, d[0], d[1])));
      }
    }
  }
  return 0;
}
