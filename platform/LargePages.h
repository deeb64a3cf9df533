// Large pages for memory that the caller already owns: a request that the
// system may take or not, which changes nothing but how the memory is
// mapped (fewer TLB misses when it is read at random).
#ifndef ANTFAC_PLATFORM_LARGEPAGES_H
#define ANTFAC_PLATFORM_LARGEPAGES_H

#include <cstddef>

namespace platform {

// The size (and alignment) of a large page that the system maps on request:
// 2 MiB where the kernel has transparent huge pages on request (Linux's
// madvise), 0 where there is no such request (Windows, which maps large
// pages only for a process holding the lock-pages privilege, as memory that
// is never paged out: not asked for).
std::size_t LargePageBytes();

// Asks the system to back [begin, begin + bytes) with large pages. Ignored
// where LargePageBytes() is 0, and where the system declines (transparent
// huge pages set to "never", no large page free): the memory then stays in
// small pages, as it was.
// REQUIRES: begin and bytes multiples of LargePageBytes() (when not 0).
void AdviseLargePages(void* begin, std::size_t bytes);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_LARGEPAGES_H
