// The storage of the grids that antennas hold: blocks carved one after the
// other out of chunks of 2 MiB, so that the grids of antennas loaded one
// after another lie side by side, and each chunk asked for in large pages
// where the system gives them (platform/LargePages.h). Over many antennas
// read at random, a grid read then seldom misses the TLB as well as the
// caches: the held grids of a large file (110 MB) are a few dozen large
// pages instead of some 27,000 small ones.
//
// Ownership: a block belongs to whoever allocated it until FreeGridBlock.
// A chunk lives while any of its blocks does: the chunk that blocks are
// being carved from (the current one) is kept when its last block goes,
// and carved again from its start; any other chunk is given back with its
// last block. So after every block is freed, at most one empty chunk
// remains, which ReleaseSpareGridChunk gives back. A block above a quarter
// of a chunk is a heap block of its own.
//
// Memory: a chunk outlives its other blocks while one of them lives, so at
// worst each held block keeps a chunk of its own (a host that keeps one
// antenna of every 2 MiB of grids it loaded, and releases the others); a
// host that holds its antennas, or releases them, as a set keeps what its
// grids take plus less than one chunk.
//
// Under AddressSanitizer the bytes of a chunk that no live block owns are
// poisoned (platform/AddressSanitizer.h), block headers among them, so that
// a grid read past its end is reported as between heap blocks.
//
// Not thread-safe: the host calls from one thread at a time, and a grid is
// freed only by its antenna (the table change, the antenna's destruction).
#ifndef ANTFAC_ANTENNA_GRIDARENA_H
#define ANTFAC_ANTENNA_GRIDARENA_H

#include <cstddef>

// A block of `bytes` bytes aligned to 16, or null when memory for it (or for
// a new chunk) cannot be had.
void* AllocateGridBlock(std::size_t bytes);

// Gives `block` back. REQUIRES: block came from AllocateGridBlock and was not
// freed since.
void FreeGridBlock(void* block);

// Gives the current chunk back if no block of it is held; otherwise does
// nothing. Called by the module's tear-down, so that a module unloaded after
// the host released its antennas leaves no chunk behind.
void ReleaseSpareGridChunk();

#endif  // ANTFAC_ANTENNA_GRIDARENA_H
