// Marks for AddressSanitizer, for memory that the component hands out in
// pieces of its own (the held grids' chunks, antenna/GridArena.cpp): bytes
// that no piece owns are poisoned, so that an access to them is reported as
// an access between heap blocks would be. Without AddressSanitizer the marks
// do nothing and cost nothing.
#ifndef ANTFAC_PLATFORM_ADDRESSSANITIZER_H
#define ANTFAC_PLATFORM_ADDRESSSANITIZER_H

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ANTFAC_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ANTFAC_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ANTFAC_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

#ifdef ANTFAC_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
inline void PoisonRegion(const void* begin, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(begin, bytes); }
inline void UnpoisonRegion(const void* begin, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(begin, bytes); }
#else
inline constexpr bool kAddressSanitizer = false;
inline void PoisonRegion(const void*, std::size_t) {}
inline void UnpoisonRegion(const void*, std::size_t) {}
#endif

}  // namespace platform

#endif  // ANTFAC_PLATFORM_ADDRESSSANITIZER_H
