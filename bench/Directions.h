// Directions of arrival for the correction benchmarks: pseudo-random, the
// same on every run for the same seed, elevation in [0, pi/2) and azimuth
// in [0, 2 pi) radians.
#ifndef ANTFAC_BENCH_DIRECTIONS_H
#define ANTFAC_BENCH_DIRECTIONS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

struct Direction {
  double elevation;  // radians above the horizon
  double azimuth;    // radians, clockwise from north
};

std::vector<Direction> RandomDirections(std::size_t count, std::uint64_t seed);

}  // namespace bench

#endif  // ANTFAC_BENCH_DIRECTIONS_H
