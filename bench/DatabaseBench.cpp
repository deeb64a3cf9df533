// The antenna database library on a large ANTEX table: opening a directory
// that holds a 20 MB file (indexed, not parsed grid by grid), lookups by
// name, alias, number and code, and the first and later grid requests.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "pcvlib/PcvApi.h"

namespace {

constexpr int kAntennaCount = 850;  // about 24 KB each: a file of about 20 MB

std::string ModelName(int index) {
  char model[16];
  std::snprintf(model, sizeof model, "BENCH%06d", index);
  return model;
}

// The IGS name: model in columns 1-15, a blank, radome in 17-20.
std::string IgsName(int index) {
  std::string name = ModelName(index);
  name.resize(16, ' ');
  return name + "NONE";
}

std::string Label(std::string data, const char* label) {
  data.resize(60, ' ');
  return data + label + "\n";
}

// One receiver type mean with a 5-degree azimuth grid of 19 zenith nodes for
// G01 and G02.
void WriteAntenna(std::ofstream& out, int index) {
  out << Label("", "START OF ANTENNA") << Label(IgsName(index), "TYPE / SERIAL NO")
      << Label("ROBOT               BENCH                    1    01-JAN-20", "METH / BY / # / DATE")
      << Label("     5.0", "DAZI") << Label("     0.0  90.0   5.0", "ZEN1 / ZEN2 / DZEN")
      << Label("     2", "# OF FREQUENCIES");
  for (const char* frequency : {"G01", "G02"}) {
    out << Label(std::string("   ") + frequency, "START OF FREQUENCY")
        << Label("      1.00      2.00     60.00", "NORTH / EAST / UP");
    char value[16];
    std::string row = "   NOAZI";
    for (int zenith = 0; zenith <= 90; zenith += 5) {
      std::snprintf(value, sizeof value, "%8.2f", -0.01 * zenith);
      row += value;
    }
    out << row << "\n";
    for (int azimuth = 0; azimuth <= 360; azimuth += 5) {
      std::snprintf(value, sizeof value, "%8.1f", static_cast<double>(azimuth));
      row = value;
      for (int zenith = 0; zenith <= 90; zenith += 5) {
        std::snprintf(value, sizeof value, "%8.2f", 0.001 * azimuth - 0.01 * zenith);
        row += value;
      }
      out << row << "\n";
    }
    out << Label(std::string("   ") + frequency, "END OF FREQUENCY");
  }
  out << Label("", "END OF ANTENNA");
}

// The benchmark database: a directory with one large ANTEX file, made once.
const std::string& LargeDatabase() {
  static const std::string directory = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "antfac-bench-db";
    std::filesystem::create_directories(path);
    std::ofstream out(path / "large.atx");
    out << Label("     1.4            G", "ANTEX VERSION / SYST")
        << Label("A", "PCV TYPE / REFANT") << Label("", "END OF HEADER");
    for (int index = 0; index < kAntennaCount; ++index) WriteAntenna(out, index);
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
  const std::string name = IgsName(kAntennaCount / 2);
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
  const std::string alias = ModelName(kAntennaCount / 3) + " NONE";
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
  const std::string name = IgsName(7);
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
