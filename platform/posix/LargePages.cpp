#include "platform/LargePages.h"

#include <sys/mman.h>

namespace platform {

#ifdef MADV_HUGEPAGE

std::size_t LargePageBytes() { return std::size_t{2} << 20; }

// The advice's result is not looked at: declined, the memory keeps its
// small pages.
void AdviseLargePages(void* begin, std::size_t bytes) { madvise(begin, bytes, MADV_HUGEPAGE); }

#else

// A system without transparent huge pages on request.
std::size_t LargePageBytes() { return 0; }

void AdviseLargePages(void*, std::size_t) {}

#endif

}  // namespace platform
