// Reading the pixels of a PNG image as rsvg-convert writes it (8-bit RGBA or
// RGB, not interlaced), so that plot tests can look at what was drawn.
#ifndef ANTFAC_TESTS_PROGRAM_PNGIMAGE_H
#define ANTFAC_TESTS_PROGRAM_PNGIMAGE_H

#include <cstdint>
#include <string>
#include <vector>

namespace programtest {

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row from the top

  // Pixels that are opaque (alpha at least 128) and within `tolerance` of
  // the colour (r, g, b) in every channel.
  int CountNear(int r, int g, int b, int tolerance) const;
  // Opaque pixels darker than mid-grey in every channel: drawn ink.
  int CountInk() const;
};

// Decodes `bytes`; throws std::runtime_error for anything else than an
// 8-bit, non-interlaced RGBA or RGB PNG.
PngImage DecodePng(const std::string& bytes);

}  // namespace programtest

#endif  // ANTFAC_TESTS_PROGRAM_PNGIMAGE_H
