// Invariant checks for the fuzz targets: a broken invariant aborts, which
// libFuzzer reports as a crash and keeps the input that caused it.
#ifndef ANTFAC_FUZZ_FUZZCHECK_H
#define ANTFAC_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                   \
  do {                                                                          \
    if (!(condition)) {                                                         \
      std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                                 \
      std::abort();                                                             \
    }                                                                           \
  } while (false)

#endif  // ANTFAC_FUZZ_FUZZCHECK_H
