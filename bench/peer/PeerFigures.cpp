// peer_figures: the peer's side (RTKLIB's readpcv and antmodel from Debian's
// libRTKLib.so) of the rows of scripts/bench-peer.sh that the peer's own
// benchmark has no figure for, timed as antfac_host_bench times ours
// (bench/TimedFigures.h) and printed in the same lines.
//
//   peer_figures models FILE.atx [--trials N] [--min-ms M]
//       readpcv_all_models: readpcv, then one antmodel (offset and
//       variation) per receiver record, each in a direction of its own, as
//       a host that uses every antenna once after the open; ms per file.
//       antmodel_random: antmodel of a receiver record drawn at random in a
//       random direction, over 10^6 draws; ns per call.
//   peer_figures open FILE [--trials N] [--min-ms M]
//       readpcv: one load and free, ms; fread: fopen, one fread of the whole
//       file into a buffer of its size, fclose, ms.
//
// Built by scripts/bench-peer.sh only: the project does not depend on RTKLIB.
// Debian ships no header; the record layout below is that of its build (5
// frequencies, 64-byte type strings: 0x418 bytes a record), as
// ../shared/peer-bench checks against real files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "bench/TimedFigures.h"

namespace {

struct LibraryTime {
  time_t time;
  double seconds;
};
struct Record {
  int satellite;  // 0 for a receiver antenna
  char type[64];
  char code[64];
  LibraryTime from;
  LibraryTime until;
  double offset[5][3];
  double variation[5][19];
};
static_assert(sizeof(Record) == 0x418, "the record stride of Debian's build");
struct RecordSet {
  int count;
  int capacity;
  Record* records;
};

}  // namespace

extern "C" {
int readpcv(const char* file, RecordSet* set);
void antmodel(const Record* pcv, const double* del, const double* azel, int opt, double* dant);
// The library's progress hooks, which its user supplies; never shown here.
int showmsg(const char*, ...) { return 0; }
void settspan(LibraryTime, LibraryTime) {}
void settime(LibraryTime) {}
}

namespace {

volatile double g_sink = 0.0;  // results flow here so that no work is dropped
constexpr std::size_t kDraws = 1000000;
constexpr unsigned kSeed = 20261230;
constexpr double kPi = 3.14159265358979323846;

RecordSet Load(const char* path) {
  RecordSet set{0, 0, nullptr};
  if (!readpcv(path, &set)) {
    std::fprintf(stderr, "readpcv failed on %s\n", path);
    std::exit(1);
  }
  return set;
}

// Azimuth and elevation pairs, radians, as antmodel reads them.
std::vector<double> Directions(std::size_t count) {
  std::mt19937_64 random(kSeed);
  std::uniform_real_distribution<double> azimuth(0.0, 2 * kPi);
  std::uniform_real_distribution<double> elevation(0.0, kPi / 2);
  std::vector<double> azel(2 * count);
  for (std::size_t k = 0; k < count; ++k) {
    azel[2 * k] = azimuth(random);
    azel[2 * k + 1] = elevation(random);
  }
  return azel;
}

double Correction(const Record& record, const double* azel) {
  static const double kNoDisplacement[3] = {0.0, 0.0, 0.0};
  double dant[5];
  antmodel(&record, kNoDisplacement, azel, 1, dant);
  return dant[0] + dant[1];
}

int Models(const bench::Options& options, const char* path) {
  RecordSet held = Load(path);
  std::vector<int> receivers;
  for (int k = 0; k < held.count; ++k) {
    if (held.records[k].satellite == 0) receivers.push_back(k);
  }
  if (receivers.empty()) {
    std::fprintf(stderr, "%s holds no receiver antenna\n", path);
    return 1;
  }
  const std::vector<double> perRecord = Directions(static_cast<std::size_t>(held.count));
  const std::vector<double> azel = Directions(kDraws);
  std::vector<int> draws(kDraws);
  std::mt19937 random(kSeed + 1);
  std::uniform_int_distribution<std::size_t> draw(0, receivers.size() - 1);
  for (int& k : draws) k = receivers[draw(random)];

  std::vector<bench::Figure> figures;
  figures.emplace_back("readpcv_all_models", "ms", 1e6, 1, [path, &perRecord](long reps) {
    for (long r = 0; r < reps; ++r) {
      RecordSet set = Load(path);
      double sum = 0.0;
      for (int k = 0; k < set.count; ++k) {
        if (set.records[k].satellite != 0) continue;
        sum += Correction(set.records[k], &perRecord[2 * static_cast<std::size_t>(k)]);
      }
      std::free(set.records);
      g_sink = g_sink + sum;
    }
  });
  figures.emplace_back("antmodel_random", "ns", 1, static_cast<double>(kDraws), [&held, &draws, &azel](long reps) {
    double sum = 0.0;
    for (long r = 0; r < reps; ++r) {
      for (std::size_t k = 0; k < kDraws; ++k) sum += Correction(held.records[draws[k]], &azel[2 * k]);
    }
    g_sink = g_sink + sum;
  });
  bench::RunFigures(options, figures);
  std::free(held.records);
  return 0;
}

int Open(const bench::Options& options, const char* path) {
  std::FILE* probe = std::fopen(path, "rb");
  if (probe == nullptr || std::fseek(probe, 0, SEEK_END) != 0) {
    std::perror(path);
    return 1;
  }
  std::vector<char> bytes(static_cast<std::size_t>(std::ftell(probe)));
  std::fclose(probe);
  std::vector<bench::Figure> figures;
  figures.emplace_back("readpcv", "ms", 1e6, 1, [path](long reps) {
    for (long r = 0; r < reps; ++r) {
      RecordSet set = Load(path);
      g_sink = g_sink + set.count;
      std::free(set.records);
    }
  });
  figures.emplace_back("fread", "ms", 1e6, 1, [path, &bytes](long reps) {
    for (long r = 0; r < reps; ++r) {
      std::FILE* file = std::fopen(path, "rb");
      if (file == nullptr) std::exit(1);
      g_sink = g_sink + static_cast<double>(std::fread(bytes.data(), 1, bytes.size(), file));
      std::fclose(file);
    }
  });
  bench::RunFigures(options, figures);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::Options options;
  if (argc < 3 || !bench::ParseOptions(argc, argv, 3, &options)) {
    std::fprintf(stderr, "usage: peer_figures models|open FILE [--trials N] [--min-ms M]\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "models") return Models(options, argv[2]);
  if (mode == "open") return Open(options, argv[2]);
  std::fprintf(stderr, "usage: peer_figures models|open FILE [--trials N] [--min-ms M]\n");
  return 2;
}
