// The process's code page, as the component's texts see it: which bytes lead
// a double-byte character, the bounded copy that never splits one, and the
// case-insensitive comparison used for the unknown antenna names.
//
// The code page stands for the process code page of the Windows build. It is
// state of the module that holds this code, not of the process: every module
// built with platform/ (the plug-in, the host program) keeps a copy of its own,
// single-byte until SetProcessCodePage selects another. Written and read
// unguarded; select it before any text is handled.
#ifndef ANTFAC_PLATFORM_CODEPAGE_H
#define ANTFAC_PLATFORM_CODEPAGE_H

namespace platform {

// Explicit values: the Windows code page numbers they stand for.
enum CodePage : int {
  kCodePageSingleByte = 1252,  // default: every byte is one character
  kCodePageShiftJis = 932,     // lead bytes 0x81-0x9F and 0xE0-0xFC
};

void SetProcessCodePage(CodePage codePage);
CodePage ProcessCodePage();

// True when `byte` begins a double-byte character in the process code page.
bool IsLeadByte(unsigned char byte);

// The bounded copy: copies at most size - 1 bytes of `source` into `dest`,
// never the lead byte of a double-byte character without its trail byte, and
// fills the rest of `dest` (up to `size` bytes) with zero bytes. A null
// `source` copies the empty text. Nothing is written when size <= 0.
// REQUIRES: dest holds `size` bytes; source, when not null, is
// NUL-terminated or at least size - 1 bytes long.
void BoundedCopy(char* dest, const char* source, int size);

// Compares two NUL-terminated texts character by character, ignoring the case
// of single-byte ASCII letters; double-byte characters compare exactly.
// Returns <0, 0 or >0 like strcmp. Null reads as the empty text.
int CompareNoCase(const char* left, const char* right);

}  // namespace platform

#endif  // ANTFAC_PLATFORM_CODEPAGE_H
