/*
 * These text helpers share one module-wide code page setting, which decides whether a character is
 * one byte or two. The bounded copy and the comparison ask IsLeadByte only at the start of a
 * character. Both therefore walk from the beginning of the text: under Shift-JIS a trail byte can
 * have the value of a lead byte or an ASCII letter.
 */
#include "platform/CodePage.h"

namespace platform {
namespace {

CodePage g_codePage = kCodePageSingleByte;

unsigned char FoldAscii(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

void SetProcessCodePage(CodePage codePage) { g_codePage = codePage; }

CodePage ProcessCodePage() { return g_codePage; }

bool IsLeadByte(unsigned char byte) {
  if (g_codePage == kCodePageShiftJis) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
  }
  return false;
}

void BoundedCopy(char* dest, const char* source, int size) {
  if (size <= 0) return;
  const int limit = size - 1;
  int length = 0;
  if (source != nullptr) {
    while (length < limit && source[length] != '\0') {
      const bool lead = IsLeadByte(static_cast<unsigned char>(source[length]));
      if (lead) {
        // A double-byte character goes whole or not at all; a lead byte
        // followed by the terminator is a broken character and is dropped.
        if (length + 1 >= limit || source[length + 1] == '\0') break;
        // With size 4 the limit is 3: a pair that starts at index 1 still fits, one that starts at
        // index 2 is dropped.
        dest[length] = source[length];
        dest[length + 1] = source[length + 1];
        length += 2;
      } else {
        dest[length] = source[length];
        ++length;
      }
    }
  }
  for (int i = length; i < size; ++i) dest[i] = '\0';
}

int CompareNoCase(const char* left, const char* right) {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(left ? left : "");
  const unsigned char* b = reinterpret_cast<const unsigned char*>(right ? right : "");
  for (;;) {
    // A lead byte directly before the terminator is compared as a single byte, so the walk never
    // steps over the end of either text.
    if (IsLeadByte(*a) && a[1] != '\0' && IsLeadByte(*b) && b[1] != '\0') {
      if (a[0] != b[0]) return a[0] - b[0];
      if (a[1] != b[1]) return a[1] - b[1];
      a += 2;
      b += 2;
      continue;
    }
    const unsigned char ca = FoldAscii(*a);
    const unsigned char cb = FoldAscii(*b);
    if (ca != cb || ca == '\0') return ca - cb;
    ++a;
    ++b;
  }
}

}  // namespace platform
