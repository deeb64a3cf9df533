#include "platform/LargePages.h"

namespace platform {

// Windows maps large pages only through VirtualAlloc's MEM_LARGE_PAGES, for a
// process holding SeLockMemoryPrivilege, as memory never paged out: a
// plug-in does not ask for that on its host's behalf.
std::size_t LargePageBytes() { return 0; }

void AdviseLargePages(void*, std::size_t) {}

}  // namespace platform
