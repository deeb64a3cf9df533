// Every compiler hint of the component, each with the benchmark figure that
// keeps it. A hint goes when its removal changes no figure beyond the noise
// of an interleaved, pinned run of antfac_host_bench (bench/HostBench.cpp);
// docs/performance.md lists the measurements. GCC and Clang spell them all
// alike; the component is built with those only.
#ifndef ANTFAC_PLATFORM_COMPILERHINTS_H
#define ANTFAC_PLATFORM_COMPILERHINTS_H

// Keeps a rare path out of the function that calls it, so that the common
// path stays short. Used by: FindOrCreateAntenna's creation beyond the
// cache's entries (antenna/AntennaCache.cpp). Without it, find_by_name takes
// 70.2-71.9 ns instead of 67.9-68.7 ns and iterator_walk 56.4-56.9 ns instead
// of 54.7-54.8 ns per antenna (x1 file, three interleaved runs each).
#define ANTFAC_NOINLINE __attribute__((noinline))

namespace platform {

// Two doubles that every arithmetic operator works on lane by lane, each lane
// the same double operation as on a lone double (GCC's vector extension:
// SSE2 where the target has it, one lane after the other elsewhere; the
// results are the same bits). Used by: the phase-centre corrections, which
// compute both frequencies side by side (antenna/PhaseCenterModel.cpp). With
// a struct of two doubles and its operators instead, correction_noazi takes
// 57.6-59.9 ns instead of 56.1-56.3 ns and correction_grid 58.9-62.1 ns
// instead of 57.5-57.6 ns (x1 file, three interleaved runs each).
typedef double DoublePair __attribute__((vector_size(16)));
// The bits of a DoublePair, for masking a lane.
typedef long long DoublePairBits __attribute__((vector_size(16)));

}  // namespace platform

#endif  // ANTFAC_PLATFORM_COMPILERHINTS_H
