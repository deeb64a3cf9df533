// GetPhaseCenterCorrection on a loaded antenna: the per-request cost of the
// table check, the look-up and the interpolation. The database library is a
// minimal one bound in place of the recording fake, so that no call log is
// measured: its current-table call copies a name, as a real library's does.
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "antenna/AntennaCache.h"
#include "bench/Directions.h"
#include "binding/PcvOperations.h"

namespace {

constexpr uint32_t kDirectionSeed = 20240611;
constexpr size_t kDirections = 4096;  // a power of two: the loop masks its index

// The library's side: one grid for every antenna under the table "NGS".
struct BenchLibrary {
  PhaseGridRecord header{};
  std::vector<float> values1;
  std::vector<float> values2;
};

BenchLibrary g_library;

int GetCurrentTable(char* name) {
  std::strcpy(name, "NGS");
  return 0;
}
int CheckVariation(const AntennaRecord*) { return 0; }
int GetVariationGrid(const AntennaRecord*, PhaseGridRecord* grid) {
  *grid = g_library.header;
  grid->grid1 = g_library.values1.data();
  grid->grid2 = g_library.values2.data();
  return 0;
}

void* Resolve(const char* name, void*) {
  if (std::strcmp(name, "PcvGetCurrentTable") == 0) return reinterpret_cast<void*>(&GetCurrentTable);
  if (std::strcmp(name, "PcvCheckVariation") == 0) return reinterpret_cast<void*>(&CheckVariation);
  if (std::strcmp(name, "PcvGetVariationGrid") == 0) return reinterpret_cast<void*>(&GetVariationGrid);
  return nullptr;
}

// An NGS-like grid: 0..90 degrees of elevation in 5-degree rows, two
// frequencies, `azimuthStep` degrees between columns (0: no azimuth).
void LoadGrid(int16_t azimuthStep) {
  PhaseGridRecord& h = g_library.header;
  h = PhaseGridRecord{};
  h.hasSecondGrid = 1;
  h.offset1[0] = 0.6f, h.offset1[1] = -0.4f, h.offset1[2] = 63.2f;
  h.offset2[0] = 0.1f, h.offset2[1] = 0.9f, h.offset2[2] = 58.7f;
  h.elevStart = 0, h.elevEnd = 90, h.elevStep = 5, h.azimuthStep = azimuthStep;
  const int rows = 19;
  const int columns = azimuthStep > 0 ? 360 / azimuthStep + 1 : 1;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> millimetres(-8.0f, 8.0f);
  g_library.values1.resize(static_cast<size_t>(rows * columns));
  g_library.values2.resize(g_library.values1.size());
  for (float& v : g_library.values1) v = millimetres(random);
  for (float& v : g_library.values2) v = millimetres(random);
  pcvlib::Unbind();
  pcvlib::Bind(&Resolve, nullptr);
}

void BM_GetPhaseCenterCorrection(benchmark::State& state) {
  LoadGrid(static_cast<int16_t>(state.range(0)));
  AntennaRecord record{};
  std::strcpy(record.name, "BENCH ANT");
  record.number = 1;
  CAntenna* antenna = FindOrCreateAntenna(record);
  const std::vector<bench::Direction> directions = bench::RandomDirections(kDirections, kDirectionSeed);
  double c1 = 0.0;
  double c2 = 0.0;
  if (antenna->GetPhaseCenterCorrection(0.5, 0.5, &c1, &c2) != 0) {
    state.SkipWithError("the grid did not load");
  }
  size_t i = 0;
  for (auto _ : state) {
    const bench::Direction& d = directions[i++ & (kDirections - 1)];
    benchmark::DoNotOptimize(antenna->GetPhaseCenterCorrection(d.elevation, d.azimuth, &c1, &c2));
    benchmark::DoNotOptimize(c1);
    benchmark::DoNotOptimize(c2);
  }
  antenna->Release();
}

// 0: the NOAZI grid (19 values); 5: 19 x 73.
BENCHMARK(BM_GetPhaseCenterCorrection)->Arg(0)->Arg(5)->ArgName("azimuthStep");

}  // namespace

BENCHMARK_MAIN();
