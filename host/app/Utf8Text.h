// Texts from files and arguments as valid UTF-8, for the outputs that must
// be well-formed (JSON, SVG). Antenna databases and RINEX headers are byte
// texts in whatever code page their writer used; a byte that is not part of
// a valid UTF-8 sequence is taken as the ISO-8859-1 (Latin-1) character of
// the same value, U+0080 to U+00FF, so that nothing is dropped and the same
// bytes always give the same text. Valid UTF-8 passes unchanged.
#ifndef ANTFAC_HOST_APP_UTF8TEXT_H
#define ANTFAC_HOST_APP_UTF8TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// The length of the valid UTF-8 sequence at the start of `bytes` (1 to 4),
// or 0 when `bytes` does not start with one (a stray continuation byte, an
// overlong form, a surrogate, a code point above U+10FFFF, a cut sequence).
// REQUIRES: !bytes.empty().
std::size_t Utf8SequenceLength(std::string_view bytes);

// `bytes` as valid UTF-8: every byte outside a valid sequence becomes the
// Latin-1 character of its value.
std::string ValidUtf8(std::string_view bytes);

}  // namespace app

#endif  // ANTFAC_HOST_APP_UTF8TEXT_H
