// CountingOutput: standard output as the commands write it, counting the
// bytes that went through, so that the program knows whether a command
// printed its document before it failed (and then adds no error document of
// its own). Writes go straight to the wrapped buffer: nothing is held back,
// so a long batch run streams. It remembers the first write or flush that
// the wrapped buffer did not take (a full disk, a closed descriptor), with
// the system's error number, so that the program reports it instead of
// exiting as if all was written; the stream's badbit is set from then on.
// Single-threaded.
#ifndef ANTFAC_HOST_APP_COUNTINGOUTPUT_H
#define ANTFAC_HOST_APP_COUNTINGOUTPUT_H

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <streambuf>

namespace app {

class CountingOutput : public std::ostream {
 public:
  // `target` is borrowed and must outlive this stream.
  explicit CountingOutput(std::streambuf* target) : std::ostream(&buffer_), buffer_(target) {}

  // Whether anything has been written.
  bool Written() const { return buffer_.count > 0; }

  // Whether a write or a flush failed; WriteError() is the system's error
  // number then (0 when the system gave none).
  bool Failed() const { return buffer_.failed; }
  int WriteError() const { return buffer_.error; }

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(std::streambuf* to) : target(to) {}
    int_type overflow(int_type c) override {
      if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
      ++count;
      errno = 0;
      if (traits_type::eq_int_type(target->sputc(traits_type::to_char_type(c)), traits_type::eof())) {
        Fail();
        return traits_type::eof();
      }
      return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
      count += static_cast<std::size_t>(size);
      errno = 0;
      const std::streamsize written = target->sputn(text, size);
      if (written != size) Fail();
      return written;
    }
    int sync() override {
      errno = 0;
      if (target->pubsync() == 0) return 0;
      Fail();
      return -1;
    }
    void Fail() {
      if (!failed) error = errno;
      failed = true;
    }

    std::streambuf* target;
    std::size_t count = 0;
    bool failed = false;
    int error = 0;
  };

  Buffer buffer_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COUNTINGOUTPUT_H
