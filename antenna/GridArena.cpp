#include "antenna/GridArena.h"

#include <cstdint>
#include <new>

#include "platform/AddressSanitizer.h"
#include "platform/LargePages.h"

namespace {

constexpr std::size_t kChunkBytes = std::size_t{2} << 20;
constexpr std::size_t kLargestCarved = kChunkBytes / 4;
constexpr std::size_t kAlignment = 16;

// At the start of each chunk. `raw` is what the heap returned (the chunk is
// that, moved up to a large-page boundary where large pages are asked for);
// `used` counts the bytes carved from the chunk's start, this header
// included; `live` the blocks not yet freed.
struct Chunk {
  void* raw;
  std::size_t used;
  std::size_t live;
};

// Before each block, so that a block finds its chunk (null for a block that
// is a heap block of its own), with the block's size (which the poisoning
// of a freed block needs; it fits the header's alignment).
struct alignas(kAlignment) BlockHeader {
  Chunk* chunk;
  std::size_t bytes;
};

constexpr std::size_t kChunkHeaderBytes = (sizeof(Chunk) + kAlignment - 1) / kAlignment * kAlignment;

constexpr std::size_t RoundUp(std::size_t bytes) { return (bytes + kAlignment - 1) / kAlignment * kAlignment; }

// The chunk that blocks are carved from; null before the first and after
// ReleaseSpareGridChunk.
Chunk* g_current = nullptr;

// The chunk's memory as the heap gave it, from `raw`.
std::size_t RawBytes() { return kChunkBytes + platform::LargePageBytes(); }

void FreeChunk(Chunk* chunk) {
  void* raw = chunk->raw;
  platform::UnpoisonRegion(raw, RawBytes());
  ::operator delete(raw);
}

// A new chunk, or null. Its memory comes from the heap (nothrow), one large
// page more than a chunk where large pages are asked for, so that the chunk
// can start on a large-page boundary; the heap's bytes around it are never
// touched and take no memory.
Chunk* NewChunk() {
  const std::size_t page = platform::LargePageBytes();
  void* raw = ::operator new(RawBytes(), std::nothrow);
  if (raw == nullptr) return nullptr;
  std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  if (page != 0) {
    start = (start + page - 1) / page * page;
    platform::AdviseLargePages(reinterpret_cast<void*>(start), kChunkBytes);
  }
  Chunk* chunk = reinterpret_cast<Chunk*>(start);
  chunk->raw = raw;
  chunk->used = kChunkHeaderBytes;
  chunk->live = 0;
  platform::PoisonRegion(raw, RawBytes());
  platform::UnpoisonRegion(chunk, sizeof(Chunk));
  return chunk;
}

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

// A block too large to carve: a heap block with its header.
void* AllocateAlone(std::size_t bytes) {
  void* memory = ::operator new(sizeof(BlockHeader) + bytes, std::nothrow);
  if (memory == nullptr) return nullptr;
  BlockHeader* header = static_cast<BlockHeader*>(memory);
  header->chunk = nullptr;
  header->bytes = bytes;
  return header + 1;
}

}  // namespace

void* AllocateGridBlock(std::size_t bytes) {
  if (bytes > kLargestCarved) return AllocateAlone(bytes);
  const std::size_t need = sizeof(BlockHeader) + RoundUp(bytes);
  if (g_current == nullptr || g_current->used + need > kChunkBytes) {
    Chunk* chunk = NewChunk();
    if (chunk == nullptr) return nullptr;
    // The old current chunk has a live block (an empty one is carved again
    // from its start, and `need` fits an empty chunk): its last block's
    // release gives it back.
    g_current = chunk;
  }
  Chunk* chunk = g_current;
  BlockHeader* header = reinterpret_cast<BlockHeader*>(reinterpret_cast<char*>(chunk) + chunk->used);
  chunk->used += need;
  ++chunk->live;
  platform::UnpoisonRegion(header, sizeof(BlockHeader));
  header->chunk = chunk;
  header->bytes = bytes;
  platform::PoisonRegion(header, sizeof(BlockHeader));
  platform::UnpoisonRegion(header + 1, bytes);
  return header + 1;
}

void FreeGridBlock(void* block) {
  BlockHeader* header = HeaderOf(block);
  platform::UnpoisonRegion(header, sizeof(BlockHeader));
  Chunk* chunk = header->chunk;
  if (chunk == nullptr) {
    ::operator delete(static_cast<void*>(header));
    return;
  }
  platform::PoisonRegion(header, sizeof(BlockHeader) + header->bytes);
  if (--chunk->live != 0) return;
  if (chunk == g_current) {
    chunk->used = kChunkHeaderBytes;
  } else {
    FreeChunk(chunk);
  }
}

void ReleaseSpareGridChunk() {
  if (g_current == nullptr || g_current->live != 0) return;
  FreeChunk(g_current);
  g_current = nullptr;
}
