// Memory for antenna objects. A host that looks an antenna up and releases
// it at once, or fills an iterator and releases it, creates and destroys
// antenna objects again and again; the storage keeps up to
// kKeptAntennaBlocks freed blocks and hands them out again, so that such a
// loop costs no heap round trip. Objects are still constructed and
// destroyed exactly when they were: only their memory is reused.
//
// CAntenna's class-specific operator new and delete are the only callers.
// Under AddressSanitizer a kept block is poisoned, so that a use of a
// destroyed antenna is still reported. Not thread-safe, like the antenna
// cache: the host calls the component from one thread at a time.
#ifndef ANTFAC_ANTENNA_ANTENNASTORAGE_H
#define ANTFAC_ANTENNA_ANTENNASTORAGE_H

#include <cstddef>

// At most this many freed blocks are kept (about 50 KB).
constexpr int kKeptAntennaBlocks = 256;

// A block of `size` bytes: a kept one when `size` is an antenna's, else a
// new one from the heap. Out of memory: std::bad_alloc.
void* AllocateAntennaBlock(std::size_t size);

// Gives back a block from AllocateAntennaBlock of the same `size`: kept
// while there is room, else freed.
void FreeAntennaBlock(void* block, std::size_t size) noexcept;

// The module's tear-down: frees every kept block; from then on a block given
// back is freed at once.
void ReleaseKeptAntennaBlocks();

// How many freed blocks are kept now.
int KeptAntennaBlockCount();

#endif  // ANTFAC_ANTENNA_ANTENNASTORAGE_H
