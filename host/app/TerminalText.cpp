/*
 * Writes control bytes as visible \xNN text and lets tab, newline and other text through
 * unchanged. VisibleText converts one whole string, while TerminalTextBuffer converts a stream
 * write by write and passes the result to target_. A C1 control is two bytes in UTF-8 and may be
 * split between writes, so a C2 that ends one write is kept as heldC2_ and judged with the next,
 * or sent on by sync().
 */
#include "host/app/TerminalText.h"

namespace app {

namespace {

constexpr unsigned char kC1Lead = 0xC2;

bool IsControl(unsigned char byte) { return (byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F; }

bool IsC1Trail(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

void AppendVisible(unsigned char byte, std::string* text) {
  static const char kHex[] = "0123456789ABCDEF";
  *text += "\\x";
  *text += kHex[byte >> 4];
  *text += kHex[byte & 0x0F];
}

// Appends `text` shown visibly to `shown`. A C2 at the very end is not
// appended; the result says whether one was left over.
bool AppendShown(std::string_view text, std::string* shown) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsControl(byte)) {
      AppendVisible(byte, shown);
    } else if (byte == kC1Lead && i + 1 == text.size()) {
      return true;
    } else if (byte == kC1Lead && IsC1Trail(static_cast<unsigned char>(text[i + 1]))) {
      AppendVisible(byte, shown);
      // The increment consumes the trail byte too, so C2 9B becomes \xC2\x9B and the loop resumes
      // after the pair.
      AppendVisible(static_cast<unsigned char>(text[++i]), shown);
    } else {
      *shown += text[i];
    }
  }
  return false;
}

bool NeedsShowing(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte) || byte == kC1Lead) return true;
  }
  return false;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string shown;
  if (AppendShown(text, &shown)) shown += static_cast<char>(kC1Lead);
  return shown;
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize TerminalTextBuffer::xsputn(const char* text, std::streamsize size) {
  const std::string_view chunk(text, static_cast<std::size_t>(size));
  // The common case, plain text with no held byte, goes through in one call.
  if (!heldC2_ && !NeedsShowing(chunk)) return Forward(chunk) ? size : 0;
  std::string joined;
  if (heldC2_) joined += static_cast<char>(kC1Lead);
  joined.append(chunk);
  std::string shown;
  heldC2_ = AppendShown(joined, &shown);
  // Success is reported as the caller's `size`, not the length of `shown`: an ESC byte grows to
  // four characters, and a held C2 counts as written.
  return Forward(shown) ? size : 0;
}

int TerminalTextBuffer::sync() {
  if (heldC2_) {
    heldC2_ = false;
    if (!Forward(std::string_view("\xC2", 1))) return -1;
  }
  return target_->pubsync();
}

bool TerminalTextBuffer::Forward(std::string_view text) {
  return target_->sputn(text.data(), static_cast<std::streamsize>(text.size())) ==
         static_cast<std::streamsize>(text.size());
}

}  // namespace app
