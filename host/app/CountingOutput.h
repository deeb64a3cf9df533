// CountingOutput: standard output as the commands write it, counting the
// bytes that went through, so that the program knows whether a command
// printed its document before it failed (and then adds no error document of
// its own). Writes go straight to the wrapped buffer: nothing is held back,
// so a long batch run streams. Single-threaded.
#ifndef ANTFAC_HOST_APP_COUNTINGOUTPUT_H
#define ANTFAC_HOST_APP_COUNTINGOUTPUT_H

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

 private:
  struct Buffer : std::streambuf {
    explicit Buffer(std::streambuf* to) : target(to) {}
    int_type overflow(int_type c) override {
      if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
      ++count;
      return target->sputc(traits_type::to_char_type(c));
    }
    std::streamsize xsputn(const char* text, std::streamsize size) override {
      count += static_cast<std::size_t>(size);
      return target->sputn(text, size);
    }
    int sync() override { return target->pubsync(); }

    std::streambuf* target;
    std::size_t count = 0;
  };

  Buffer buffer_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COUNTINGOUTPUT_H
