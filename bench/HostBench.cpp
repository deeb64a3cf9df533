// antfac_host_bench: the component's speed as its host sees it, through the
// real plug-in and database library: the plug-in loaded by file name,
// LoadApp, the factory and the antenna and iterator interfaces.
//
//   antfac_host_bench open FILE [--trials N] [--min-ms M]
//       PcvOpen of FILE (each open replaces the last), ms per open
//   antfac_host_bench memory FILE
//       heap in use and resident memory that one PcvOpen of FILE adds
//   antfac_host_bench requests FILE [--trials N] [--min-ms M] [--only NAME]
//       lookups (in the null and the RINEX naming systems, names in a fixed
//       cycle and drawn at random), corrections and the iterator walk on
//       the database FILE
//       (--only: that figure alone, for a profiler)
//   antfac_host_bench models FILE [--trials N] [--min-ms M] [--only NAME]
//       the open alone and with every antenna's model built through the
//       component, and corrections over every antenna held, drawn at random
//
// Each figure is timed as bench/TimedFigures.h says; the output is one line
// per figure, "name<TAB>median<TAB>unit". scripts/bench-peer.sh
// runs it with one trial at a time, alternating with the peer's benchmark.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "antfac/NyAntennaFactory.h"
#include "bench/Directions.h"
#include "bench/SyntheticAntex.h"
#include "bench/TimedFigures.h"
#include "host/app/ComponentSession.h"
#include "pcvlib/PcvApi.h"

namespace {

using bench::Figure;
using bench::Options;
using bench::RunFigures;

constexpr size_t kDirections = 1000000;  // as many as the peer's correction figure uses
constexpr unsigned kShuffleSeed = 20261223;
constexpr unsigned kDirectionSeed = 20261224;
constexpr unsigned kOrderSeed = 20261230;
constexpr size_t kRandomDraws = 1 << 16;  // far more than the names of a x1 file
// The peer's absent name, so that both sides look up the same text.
constexpr const char* kAbsentName = "NOSUCHANT_XX    NONE";

volatile double g_sink = 0.0;  // results flow here so that no work is dropped

bool FileExists(const char* path) { return std::ifstream(path).good(); }

int OpenFigure(const Options& options, const char* path) {
  std::vector<Figure> figures;
  figures.emplace_back("open", "ms", 1e6, 1, [path](long reps) {
                       for (long i = 0; i < reps; ++i) g_sink = g_sink + PcvOpen(path);
                     });
  if (PcvOpen(path) != 0) {
    std::fprintf(stderr, "%s does not open\n", path);
    return 1;
  }
  RunFigures(options, figures);
  return 0;
}

// Heap in use (arenas and mmapped blocks) and resident set, in bytes.
struct MemoryUse {
  double heap;
  double resident;
};

MemoryUse CurrentMemoryUse() {
  const struct mallinfo2 info = mallinfo2();
  long pages = 0;
  long resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return {static_cast<double>(info.uordblks + info.hblkhd),
          static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE))};
}

// In a process that has opened nothing yet: what the open keeps.
int MemoryFigure(const char* path) {
  const MemoryUse before = CurrentMemoryUse();
  if (PcvOpen(path) != 0) {
    std::fprintf(stderr, "%s does not open\n", path);
    return 1;
  }
  const MemoryUse after = CurrentMemoryUse();
  std::printf("heap\t%.0f\tbytes\nresident\t%.0f\tbytes\n", after.heap - before.heap,
              after.resident - before.resident);
  return 0;
}

// The names in `system` of every antenna the iterator of that system yields
// but the unknown one, shuffled with a fixed seed.
std::vector<std::string> ShuffledNames(NyAntennaFactory& factory, int system) {
  std::vector<std::string> names;
  NyAntIter* iterator = factory.CreateIterator(system);
  for (NyAntenna* antenna = iterator->Current(); antenna != nullptr; iterator->Next(), antenna = iterator->Current()) {
    bool unknown = false;
    antenna->IsUnknown(&unknown);
    char name[64];
    if (!unknown && antenna->GetText(kTextName, name, sizeof name) == 0) names.emplace_back(name);
  }
  iterator->Release();
  std::shuffle(names.begin(), names.end(), std::mt19937(kShuffleSeed));
  return names;
}

// The order in which a lookup figure takes its names: each name in turn,
// the same cycle again and again; or drawn at random, as a host resolving
// the headers of many observation files meets them, so that no cycle is
// there for the branch predictors and caches to learn.
std::vector<size_t> CyclicOrder(size_t count) {
  std::vector<size_t> order(count);
  for (size_t k = 0; k < count; ++k) order[k] = k;
  return order;
}

std::vector<size_t> RandomOrder(size_t count) {
  std::vector<size_t> order(kRandomDraws);
  std::mt19937 random(kOrderSeed);
  std::uniform_int_distribution<size_t> draw(0, count - 1);
  for (size_t& k : order) k = draw(random);
  return order;
}

using Lookup = NyAntenna* (NyAntennaFactory::*)(const char* name, int namingSystem);

// A lookup of the names in `order`, each released at once.
Figure LookupFigure(const std::string& name, const std::vector<std::string>& names, std::vector<size_t> order,
                    Lookup lookup, int system, NyAntennaFactory& factory) {
  return Figure(name, "ns", 1, 1, [&names, order = std::move(order), lookup, system, &factory](long reps) {
            size_t k = 0;
            for (long i = 0; i < reps; ++i) {
              NyAntenna* antenna = (factory.*lookup)(names[order[k]].c_str(), system);
              if (antenna != nullptr) antenna->Release();
              g_sink = g_sink + (antenna != nullptr);
              if (++k == order.size()) k = 0;
            }
          });
}

// The lookup figures of one naming system (`suffix` names it in the
// figures' names): FindByName and FindByAlias of present names, in the
// cyclic and in the random order, and FindByAlias of an absent name.
void AddLookupFigures(std::vector<Figure>& figures, const std::vector<std::string>& names,
                      const std::vector<std::string>& absent, int system, const std::string& suffix,
                      NyAntennaFactory& factory) {
  const Lookup byName = &NyAntennaFactory::FindByName;
  const Lookup byAlias = &NyAntennaFactory::FindByAlias;
  figures.push_back(LookupFigure("find_by_name" + suffix, names, CyclicOrder(names.size()), byName, system, factory));
  figures.push_back(
      LookupFigure("find_by_name_random" + suffix, names, RandomOrder(names.size()), byName, system, factory));
  figures.push_back(
      LookupFigure("find_by_alias" + suffix, names, CyclicOrder(names.size()), byAlias, system, factory));
  figures.push_back(
      LookupFigure("find_by_alias_random" + suffix, names, RandomOrder(names.size()), byAlias, system, factory));
  figures.push_back(LookupFigure("find_by_alias_absent" + suffix, absent, CyclicOrder(1), byAlias, system, factory));
}

Figure CorrectionFigure(const std::string& name, NyAntenna* antenna, const std::vector<bench::Direction>& directions) {
  return Figure(name, "ns", 1, static_cast<double>(directions.size()), [antenna, &directions](long reps) {
            double sum = 0.0;
            for (long r = 0; r < reps; ++r) {
              for (const bench::Direction& d : directions) {
                double c1 = 0.0;
                double c2 = 0.0;
                antenna->GetPhaseCenterCorrection(d.elevation, d.azimuth, &c1, &c2);
                sum += c1 + c2;
              }
            }
            g_sink = g_sink + sum;
          });
}

int RequestFigures(const Options& options, const char* path) {
  app::ComponentSession session(path);
  NyAntennaFactory& factory = session.Factory();
  const std::vector<std::string> names = ShuffledNames(factory, kNamingNone);
  const std::vector<std::string> rinexNames = ShuffledNames(factory, kNamingRinex);
  if (names.empty() || rinexNames.empty()) {
    std::fprintf(stderr, "%s holds no antenna\n", path);
    return 1;
  }
  const std::vector<std::string> absent = {kAbsentName};
  const std::vector<bench::Direction> directions = bench::RandomDirections(kDirections, kDirectionSeed);
  int noaziIndex = 0;
  while (bench::HasSyntheticAzimuthGrid(noaziIndex)) ++noaziIndex;
  NyAntenna* gridded = factory.FindByName(bench::SyntheticIgsName(0).c_str(), kNamingNone);
  NyAntenna* noazi = factory.FindByName(bench::SyntheticIgsName(noaziIndex).c_str(), kNamingNone);
  if (gridded == nullptr || noazi == nullptr || !bench::HasSyntheticAzimuthGrid(0)) {
    std::fprintf(stderr, "%s is not a synthetic benchmark table\n", path);
    return 1;
  }

  // The host's own references on every antenna, for the lookups of an
  // antenna that the host holds.
  std::vector<NyAntenna*> held;
  auto holdAll = [&] {
    for (const std::string& name : names) held.push_back(factory.FindByName(name.c_str(), kNamingNone));
  };
  auto releaseAll = [&] {
    for (NyAntenna* antenna : held) antenna->Release();
    held.clear();
  };

  std::vector<Figure> figures;
  AddLookupFigures(figures, names, absent, kNamingNone, "", factory);
  AddLookupFigures(figures, rinexNames, absent, kNamingRinex, "_rinex", factory);
  Figure heldLookup = LookupFigure("find_by_name_held", names, CyclicOrder(names.size()),
                                   &NyAntennaFactory::FindByName, kNamingNone, factory);
  heldLookup.setUp = holdAll;
  heldLookup.tearDown = releaseAll;
  figures.push_back(std::move(heldLookup));
  figures.push_back(CorrectionFigure("correction_noazi", noazi, directions));
  figures.push_back(CorrectionFigure("correction_grid", gridded, directions));
  // Per antenna that the walk visits, the unknown one included.
  figures.emplace_back("iterator_walk", "ns", 1, static_cast<double>(names.size() + 1), [&factory](long reps) {
                       for (long i = 0; i < reps; ++i) {
                         NyAntIter* iterator = factory.CreateIterator(kNamingNone);
                         long visited = 0;
                         for (NyAntenna* a = iterator->Current(); a != nullptr; iterator->Next(), a = iterator->Current()) {
                           ++visited;
                         }
                         iterator->Release();
                         g_sink = g_sink + visited;
                       }
                     });
  // The library's share of the figures above: its own calls, made directly.
  // Each name has a record of its own, its name field filled in advance: a
  // found antenna's record carries the same name in that field, so every
  // record stays ready for its next lookup, and the figure is the call alone.
  std::vector<AntennaRecord> records(names.size(), AntennaRecord{});
  for (size_t k = 0; k < names.size(); ++k) std::memcpy(records[k].name, names[k].data(), names[k].size());
  figures.emplace_back("library_find_by_name", "ns", 1, 1, [&records](long reps) {
    size_t k = 0;
    for (long i = 0; i < reps; ++i) {
      g_sink = g_sink + PcvFindByName(nullptr, 0, &records[k]);
      if (++k == records.size()) k = 0;
    }
  });
  figures.emplace_back("library_resolve_alias", "ns", 1, 1, [&names](long reps) {
    char databaseName[kAntennaNameSize];
    size_t k = 0;
    for (long i = 0; i < reps; ++i) {
      g_sink = g_sink + PcvResolveAlias(names[k].c_str(), databaseName);
      if (++k == names.size()) k = 0;
    }
  });
  figures.emplace_back("library_next_antenna", "ns", 1, static_cast<double>(names.size() + 1), [](long reps) {
    AntennaRecord record;
    for (long i = 0; i < reps; ++i) {
      int32_t cursor = 0;
      while (PcvNextAntenna(nullptr, &cursor, &record) == 0) g_sink = g_sink + 1;
    }
  });
  figures.emplace_back("library_current_table", "ns", 1, 1, [](long reps) {
    char name[kCurrentTableNameSize];
    for (long i = 0; i < reps; ++i) g_sink = g_sink + PcvGetCurrentTable(name);
  });
  RunFigures(options, figures);
  gridded->Release();
  noazi->Release();
  return 0;
}

// The models and the corrections over every antenna of the database FILE,
// through the component: the open alone and the open with every antenna's
// first use (FindByName, the grid built by HasVariationGrid, Release), and
// corrections of antennas that the host holds, one drawn at random in a
// random direction per call. Also prints the antennas' count, by which the
// first use of one antenna is (open_all_models - open) / antennas.
int ModelFigures(const Options& options, const char* path) {
  app::ComponentSession session(path);
  NyAntennaFactory& factory = session.Factory();
  const std::vector<std::string> names = ShuffledNames(factory, kNamingNone);
  if (names.empty()) {
    std::fprintf(stderr, "%s holds no antenna\n", path);
    return 1;
  }
  std::vector<Figure> figures;
  figures.emplace_back("open", "ms", 1e6, 1, [path](long reps) {
    for (long i = 0; i < reps; ++i) g_sink = g_sink + PcvOpen(path);
  });
  figures.emplace_back("open_all_models", "ms", 1e6, 1, [path, &names, &factory](long reps) {
    for (long i = 0; i < reps; ++i) {
      g_sink = g_sink + PcvOpen(path);
      for (const std::string& name : names) {
        NyAntenna* antenna = factory.FindByName(name.c_str(), kNamingNone);
        bool has = false;
        if (antenna != nullptr) {
          antenna->HasVariationGrid(&has);
          antenna->Release();
        }
        g_sink = g_sink + has;
      }
    }
  });
  RunFigures(options, figures);
  std::printf("antennas\t%zu\tcount\n", names.size());
  // Every antenna held, so that each keeps its grid, as a host that works
  // with many antennas at once (after the figures above, whose antennas
  // must be new to build their models).
  figures.clear();
  std::vector<NyAntenna*> held;
  for (const std::string& name : names) {
    if (NyAntenna* antenna = factory.FindByName(name.c_str(), kNamingNone)) held.push_back(antenna);
  }
  const std::vector<bench::Direction> directions = bench::RandomDirections(kDirections, kDirectionSeed);
  const std::vector<size_t> draws = [&] {
    std::vector<size_t> order(kDirections);
    std::mt19937 random(kOrderSeed);
    std::uniform_int_distribution<size_t> draw(0, held.size() - 1);
    for (size_t& k : order) k = draw(random);
    return order;
  }();
  figures.emplace_back("corrections_random", "ns", 1, static_cast<double>(kDirections), [&](long reps) {
    double sum = 0.0;
    for (long r = 0; r < reps; ++r) {
      for (size_t k = 0; k < kDirections; ++k) {
        double c1 = 0.0;
        double c2 = 0.0;
        held[draws[k]]->GetPhaseCenterCorrection(directions[k].elevation, directions[k].azimuth, &c1, &c2);
        sum += c1 + c2;
      }
    }
    g_sink = g_sink + sum;
  });
  RunFigures(options, figures);
  for (NyAntenna* antenna : held) antenna->Release();
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: antfac_host_bench open|requests|models FILE [--trials N] [--min-ms M] [--only NAME]\n"
               "       antfac_host_bench memory FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string mode = argv[1];
  const char* path = argv[2];
  Options options;
  if (!bench::ParseOptions(argc, argv, 3, &options)) return Usage();
  if (!FileExists(path)) {
    std::fprintf(stderr, "%s: no such file\n", path);
    return 1;
  }
  try {
    if (mode == "open") return OpenFigure(options, path);
    if (mode == "memory") return MemoryFigure(path);
    if (mode == "requests") return RequestFigures(options, path);
    if (mode == "models") return ModelFigures(options, path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return Usage();
}
