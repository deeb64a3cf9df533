/*
 * Draws elevation and azimuth in turn from one generator seeded by the caller, uniform in angle
 * and so denser per solid angle near the zenith.
 */
#include "bench/Directions.h"

#include <random>

namespace bench {

std::vector<Direction> RandomDirections(std::size_t count, std::uint64_t seed) {
  constexpr double kPi = 3.14159265358979323846;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> elevation(0.0, kPi / 2);
  std::uniform_real_distribution<double> azimuth(0.0, 2 * kPi);
  std::vector<Direction> directions(count);
  // Braces evaluate left to right, which fixes elevation as the first draw of each pair.
  for (Direction& d : directions) d = {elevation(random), azimuth(random)};
  return directions;
}

}  // namespace bench
