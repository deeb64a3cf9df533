// The timing of the host benchmark and of the peer's figures beside it
// (bench/peer): each figure is calibrated (repetitions doubled until one run
// lasts at least the least duration), then timed once per trial, round-robin
// over the figures, and printed as one line "name<TAB>median<TAB>unit".
// Header-only, so that the peer's program, built apart from the project,
// times its figures the same way.
#ifndef ANTFAC_BENCH_TIMEDFIGURES_H
#define ANTFAC_BENCH_TIMEDFIGURES_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Options {
  int trials = 1;
  double minMs = 200.0;
  std::string only;  // empty: every figure
};

// One figure: op(reps) performs reps x opsPerRep operations; `scale` turns
// ns per operation into the printed unit.
struct Figure {
  Figure(std::string figureName, std::string figureUnit, double nsPerUnit, double operations,
         std::function<void(long)> operation)
      : name(std::move(figureName)), unit(std::move(figureUnit)), scale(nsPerUnit),
        opsPerRep(operations), op(std::move(operation)) {}

  std::string name;
  std::string unit;
  double scale;
  double opsPerRep;
  std::function<void(long)> op;
  // Untimed, around every run of op: state that the figure needs.
  std::function<void()> setUp;
  std::function<void()> tearDown;
  long reps = 1;
  std::vector<double> samples;  // ns per operation, one per trial
};

inline double RunNs(const Figure& figure, long reps) {
  if (figure.setUp) figure.setUp();
  const auto start = std::chrono::steady_clock::now();
  figure.op(reps);
  const auto end = std::chrono::steady_clock::now();
  if (figure.tearDown) figure.tearDown();
  return std::chrono::duration<double, std::nano>(end - start).count();
}

inline void RunFigures(const Options& options, std::vector<Figure>& figures) {
  if (!options.only.empty()) {
    figures.erase(std::remove_if(figures.begin(), figures.end(),
                                 [&](const Figure& figure) { return figure.name != options.only; }),
                  figures.end());
  }
  for (Figure& figure : figures) {
    RunNs(figure, 1);  // warm-up: page cache, allocator, branch predictors
    while (RunNs(figure, figure.reps) < options.minMs * 1e6 && figure.reps < (1L << 40)) figure.reps *= 2;
  }
  for (int trial = 0; trial < options.trials; ++trial) {
    for (Figure& figure : figures) {
      figure.samples.push_back(RunNs(figure, figure.reps) / (static_cast<double>(figure.reps) * figure.opsPerRep));
    }
  }
  for (Figure& figure : figures) {
    std::sort(figure.samples.begin(), figure.samples.end());
    std::printf("%s\t%.6g\t%s\n", figure.name.c_str(), figure.samples[figure.samples.size() / 2] / figure.scale,
                figure.unit.c_str());
  }
}

// Reads the options "--trials N", "--min-ms M" and "--only NAME" from
// argv[first] on; false for anything else.
inline bool ParseOptions(int argc, char** argv, int first, Options* options) {
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trials") == 0 && i + 1 < argc) {
      options->trials = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--min-ms") == 0 && i + 1 < argc) {
      options->minMs = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      options->only = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace bench

#endif  // ANTFAC_BENCH_TIMEDFIGURES_H
