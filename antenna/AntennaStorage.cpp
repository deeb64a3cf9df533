#include "antenna/AntennaStorage.h"

// The sanitizer's interface where the compiler ships one; MinGW's has none,
// and without AddressSanitizer its macros do nothing anyway.
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

#include <new>

#include "antenna/CAntenna.h"

namespace {

constexpr std::size_t kBlockSize = sizeof(CAntenna);

// Constant-initialised, so that they are usable before and after every
// static object of the module: an antenna released after the tear-down finds
// g_tornDown set and frees its block.
void* g_kept[kKeptAntennaBlocks] = {};
int g_keptCount = 0;
bool g_tornDown = false;

}  // namespace

void* AllocateAntennaBlock(std::size_t size) {
  if (size != kBlockSize || g_keptCount == 0) return ::operator new(size);
  void* block = g_kept[--g_keptCount];
  ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
  return block;
}

void FreeAntennaBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size != kBlockSize || g_tornDown || g_keptCount == kKeptAntennaBlocks) {
    ::operator delete(block);
    return;
  }
  ASAN_POISON_MEMORY_REGION(block, kBlockSize);
  g_kept[g_keptCount++] = block;
}

void ReleaseKeptAntennaBlocks() {
  g_tornDown = true;
  while (g_keptCount > 0) {
    void* block = g_kept[--g_keptCount];
    ASAN_UNPOISON_MEMORY_REGION(block, kBlockSize);
    ::operator delete(block);
  }
}

int KeptAntennaBlockCount() { return g_keptCount; }
