// TerminalText: the program's text for a person, as it reaches a terminal.
// Names, messages and RINEX headers come from files and arguments, and a
// control character among them (an escape sequence that clears the screen
// or sets the window title) must never reach the terminal raw. Every byte
// 0x00-0x1F except tab and line feed, DEL (0x7F) and the UTF-8 forms of the
// C1 controls U+0080-U+009F (C2 80 to C2 9F, which some terminals obey) are
// shown visibly as "\xHH" per byte ("\x1B" for ESC, as the RINEX
// reader quotes a corrupt field). Everything else passes
// unchanged, non-UTF-8 bytes included: a terminal shows them as it can and
// obeys none of them.
//
// TerminalTextBuffer applies this to every byte written through it, so a
// stream over it (standard output in text mode, standard error) needs no
// care at each place that writes. Single-threaded.
#ifndef ANTFAC_HOST_APP_TERMINALTEXT_H
#define ANTFAC_HOST_APP_TERMINALTEXT_H

#include <streambuf>
#include <string>
#include <string_view>

namespace app {

// `text` with its control characters shown visibly, as above.
std::string VisibleText(std::string_view text);

class TerminalTextBuffer : public std::streambuf {
 public:
  // `target` is borrowed and must outlive this buffer.
  explicit TerminalTextBuffer(std::streambuf* target) : target_(target) {}
  TerminalTextBuffer(const TerminalTextBuffer&) = delete;
  TerminalTextBuffer& operator=(const TerminalTextBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  // Writes a held C2 byte (see below) as it is and flushes the target.
  int sync() override;

 private:
  // Writes `text` to the target; false when the target took less.
  bool Forward(std::string_view text);

  std::streambuf* target_;
  // A C2 byte at the end of a write, held until the next byte says whether
  // it begins a C1 control.
  bool heldC2_ = false;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_TERMINALTEXT_H
