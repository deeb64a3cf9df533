// The antenna database library on a large ANTEX table: opening a directory
// that holds a synthetic file ten times a real one's size (indexed, not
// parsed grid by grid), lookups by name, alias, number and code, and the
// later grid requests.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/SyntheticAntex.h"
#include "pcvlib/PcvApi.h"

namespace {

// Ten times a real IGS file: about 27 MB.
constexpr int kAntennaCount = 10 * bench::kRealSizedAntennaCount;

// The benchmark database: a directory with one large ANTEX file, made once.
const std::string& LargeDatabase() {
  static const std::string directory = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "antfac-bench-db";
    std::filesystem::create_directories(path);
    std::ofstream out(path / "large.atx", std::ios::binary);
    bench::WriteSyntheticAntex(out, kAntennaCount);
    return path.string();
  }();
  return directory;
}

void OpenOrSkip(benchmark::State& state) {
  if (PcvOpen(LargeDatabase().c_str()) != 0) state.SkipWithError("the benchmark database does not open");
}

void BM_OpenLargeAntexDirectory(benchmark::State& state) {
  const std::string& directory = LargeDatabase();
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(std::filesystem::path(directory) / "large.atx")) / 1e6;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcvOpen(directory.c_str()));
  }
}
BENCHMARK(BM_OpenLargeAntexDirectory)->Unit(benchmark::kMillisecond);

void BM_FindByName(benchmark::State& state) {
  OpenOrSkip(state);
  const std::string name = bench::SyntheticIgsName(kAntennaCount / 2);
  AntennaRecord record;
  for (auto _ : state) {
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, name.data(), name.size());
    benchmark::DoNotOptimize(PcvFindByName("RINEX", 0, &record));
  }
}
BENCHMARK(BM_FindByName);

void BM_ResolveAlias(benchmark::State& state) {
  OpenOrSkip(state);
  // A hand-written RINEX variant: one blank between model and radome.
  const std::string alias = bench::SyntheticModelName(kAntennaCount / 3) + " NONE";
  char databaseName[kAntennaNameSize];
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcvResolveAlias(alias.c_str(), databaseName));
  }
}
BENCHMARK(BM_ResolveAlias);

void BM_NameByNumber(benchmark::State& state) {
  OpenOrSkip(state);
  char name[kNumberNameSize];
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcvNameByNumber(kAntennaCount / 4, name));
  }
}
BENCHMARK(BM_NameByNumber);

void BM_NumberByUnknownCode(benchmark::State& state) {
  OpenOrSkip(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcvNumberByCode("ZZ"));
  }
}
BENCHMARK(BM_NumberByUnknownCode);

// A grid request after the first: the library keeps the grid it built.
void BM_GetVariationGridKept(benchmark::State& state) {
  OpenOrSkip(state);
  AntennaRecord record;
  std::memset(&record, 0, sizeof record);
  const std::string name = bench::SyntheticIgsName(7);
  std::memcpy(record.name, name.data(), name.size());
  if (PcvFindByName(nullptr, 0, &record) != 0) state.SkipWithError("antenna not found");
  PhaseGridRecord grid;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PcvGetVariationGrid(&record, &grid));
  }
}
BENCHMARK(BM_GetVariationGridKept);

}  // namespace

BENCHMARK_MAIN();
