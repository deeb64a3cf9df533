/* AntfacText: the text object that crosses the plug-in boundary (the host's
 * setting, a string loaded by number). Its layout and its memory rule are
 * the same for every compiler and for C, so that a host built with another
 * compiler than the component's, or written in C, fills it without knowing
 * any C++ string class. This header is C as well as C++.
 *
 * Layout (all fields native-endian):
 *
 * | offset i686 | offset x86-64 | width    | field    | meaning                                      |
 * |-------------|---------------|----------|----------|----------------------------------------------|
 * | 0           | 0             | 4 / 8    | `text`   | null for the empty text, or the text's block |
 * | 4           | 8             | 4        | `length` | bytes of text before its terminating NUL     |
 * | (8)         | (12)          |          |          | size: 8 bytes on i686, 16 on x86-64          |
 *
 * Invariants: `text` is null exactly when the object owns no block; then
 * `length` is 0. Otherwise `text` points at a block of at least
 * `length` + 1 bytes whose byte `length` is NUL and whose first `length`
 * bytes hold no NUL: a multi-byte text in the process's ANSI code page.
 *
 * Memory: every block comes from the text heap, one allocator that every
 * module of the process reaches whatever C runtime it links: on Windows
 * the process heap (HeapAlloc(GetProcessHeap(), 0, n), HeapFree), elsewhere
 * the C library's malloc and free. So whichever side assigns, the other can
 * free. A module never frees a block with anything but the text heap.
 *
 * How the component uses it: it creates an empty object ({NULL, 0}), hands
 * its address to the host (NySystem::GetSetting), reads `text` (the empty
 * text when null) and frees the block when it is done. The host, filling
 * it, frees a block the object may already own and puts in one of its own.
 * The functions below do exactly that; a host may call them or do the same
 * by itself from this description.
 *
 * Single-threaded per object; nothing here takes a lock. */
#ifndef ANTFAC_TEXTOBJECT_H
#define ANTFAC_TEXTOBJECT_H

#include <stddef.h>
#include <string.h>

#ifndef _WIN32
#include <stdlib.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AntfacText {
  char* text;
  unsigned int length;
} AntfacText;

/* The layout above, checked by the compiler for both targets. */
#if defined(__cplusplus)
#define ANTFAC_TEXT_ASSERT(condition, message) static_assert(condition, message)
#else
/* C99 has no static assertion: an array of negative size stands for one. */
#define ANTFAC_TEXT_ASSERT_JOIN2(a, b) a##b
#define ANTFAC_TEXT_ASSERT_JOIN(a, b) ANTFAC_TEXT_ASSERT_JOIN2(a, b)
#define ANTFAC_TEXT_ASSERT(condition, message) \
  typedef char ANTFAC_TEXT_ASSERT_JOIN(AntfacTextLayout_, __LINE__)[(condition) ? 1 : -1]
#endif
#if defined(__i386__) || defined(_M_IX86)
ANTFAC_TEXT_ASSERT(sizeof(AntfacText) == 8, "AntfacText is 8 bytes on i686");
ANTFAC_TEXT_ASSERT(offsetof(AntfacText, text) == 0, "text at offset 0 on i686");
ANTFAC_TEXT_ASSERT(offsetof(AntfacText, length) == 4, "length at offset 4 on i686");
#elif defined(__x86_64__) || defined(_M_X64)
ANTFAC_TEXT_ASSERT(sizeof(AntfacText) == 16, "AntfacText is 16 bytes on x86-64");
ANTFAC_TEXT_ASSERT(offsetof(AntfacText, text) == 0, "text at offset 0 on x86-64");
ANTFAC_TEXT_ASSERT(offsetof(AntfacText, length) == 8, "length at offset 8 on x86-64");
#endif
ANTFAC_TEXT_ASSERT(sizeof(unsigned int) == 4, "length is 4 bytes wide");
#undef ANTFAC_TEXT_ASSERT

#ifdef _WIN32
/* The process heap's three functions from kernel32, declared as the
 * Windows headers declare them, so that this header does not bring in
 * <windows.h> and its macros (min, max, ...) to every file of a host. */
#if defined(_WIN64)
typedef unsigned long long AntfacHeapSize;
#else
typedef unsigned long AntfacHeapSize;
#endif
__declspec(dllimport) void* __stdcall GetProcessHeap(void);
__declspec(dllimport) void* __stdcall HeapAlloc(void* heap, unsigned long flags, AntfacHeapSize bytes);
__declspec(dllimport) int __stdcall HeapFree(void* heap, unsigned long flags, void* block);
#endif

/* A block of `size` bytes from the text heap, or null when memory ran out. */
static inline void* AntfacTextAllocate(size_t size) {
#ifdef _WIN32
  return HeapAlloc(GetProcessHeap(), 0, (AntfacHeapSize)size);
#else
  return malloc(size);
#endif
}

/* Gives a block of the text heap back; null does nothing. */
static inline void AntfacTextRelease(void* block) {
  if (block == NULL) return;
#ifdef _WIN32
  HeapFree(GetProcessHeap(), 0, block);
#else
  free(block);
#endif
}

/* The object's text: the empty text when it owns no block. Borrowed: valid
 * until the object is next assigned or freed. */
static inline const char* AntfacTextString(const AntfacText* object) {
  return object->text != NULL ? object->text : "";
}

/* Frees the object's block and leaves it empty. */
static inline void AntfacTextFree(AntfacText* object) {
  AntfacTextRelease(object->text);
  object->text = NULL;
  object->length = 0;
}

/* Replaces the object's text with a copy of the NUL-terminated `text` (null:
 * the empty text, which owns no block). Returns 0, or -1 when memory ran
 * out or the text is 4 GiB or longer; then the object is unchanged.
 * REQUIRES: `object` holds the layout above (an empty one, or one filled
 * by these rules). */
static inline int AntfacTextAssign(AntfacText* object, const char* text) {
  const size_t length = text != NULL ? strlen(text) : 0;
  char* block = NULL;
  if (length > 0) {
    if (length >= (size_t)0xFFFFFFFFu) return -1;
    block = (char*)AntfacTextAllocate(length + 1);
    if (block == NULL) return -1;
    memcpy(block, text, length + 1);
  }
  AntfacTextRelease(object->text);
  object->text = block;
  object->length = (unsigned int)length;
  return 0;
}

#ifdef __cplusplus
}
#endif

#endif /* ANTFAC_TEXTOBJECT_H */
