/*
 * Turns the bytes of a PNG file into a flat list of RGBA pixels and counts those of a given colour
 * or darkness. DecodePng walks the chunks, joins the compressed pieces, inflates them with zlib
 * and undoes the row filters from top to bottom, each row relying on the one above. Input it
 * cannot handle is reported by std::runtime_error, while the counting methods only read the
 * finished pixels.
 */
#include "tests/program/PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace programtest {

namespace {

// Reads four bytes, the highest first: 00 00 01 2C gives 300. The step through unsigned char
// matters where char is signed, as 0x89 would otherwise widen to 0xFFFFFF89. The caller ensures
// that four bytes exist at `at`.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::string Inflate(const std::string& compressed, std::size_t expected) {
  std::string out(expected, '\0');
  // Goes in as the room in `out` and comes back as the bytes written, so data that is too long or
  // too short is refused.
  uLongf size = static_cast<uLongf>(expected);
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(compressed.data()), static_cast<uLong>(compressed.size())) != Z_OK ||
      size != expected) {
    throw std::runtime_error("PNG image data does not inflate to its size");
  }
  return out;
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b, as the PNG standard
// demands. For 50, 60, 50 the estimate is 60, so b is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

PngImage DecodePng(const std::string& bytes) {
  if (bytes.size() < 8 || bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) {
    throw std::runtime_error("not a PNG file");
  }
  PngImage image;
  int channels = 0;
  std::string data;
  // A chunk takes 12 bytes besides its body: length, type and a checksum that is stepped over.
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = BigEndian(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) throw std::runtime_error("PNG chunk runs past the file");
    const std::string body = bytes.substr(at + 8, length);
    if (type == "IHDR") {
      image.width = static_cast<int>(BigEndian(body, 0));
      image.height = static_cast<int>(BigEndian(body, 4));
      const int depth = static_cast<unsigned char>(body[8]);
      const int colour = static_cast<unsigned char>(body[9]);
      const int interlace = static_cast<unsigned char>(body[12]);
      if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0) {
        throw std::runtime_error("PNG form not read here");
      }
      channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The IDAT chunks are slices of one zlib stream and can only be inflated together.
      data += body;
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (channels == 0) throw std::runtime_error("PNG without IHDR");
  // Each stored row has a filter byte in front: 300 RGBA pixels make 1200 bytes, stored as 1201.
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  const std::string raw = Inflate(data, (stride + 1) * image.height);
  // The filters take the row above the first one as zeros.
  std::vector<std::uint8_t> previous(stride, 0);
  std::vector<std::uint8_t> row(stride, 0);
  for (int y = 0; y < image.height; ++y) {
    const std::size_t start = y * (stride + 1);
    const int filter = static_cast<unsigned char>(raw[start]);
    for (std::size_t x = 0; x < stride; ++x) {
      const int value = static_cast<unsigned char>(raw[start + 1 + x]);
      const int left = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
      const int up = previous[x];
      const int upLeft = x >= static_cast<std::size_t>(channels) ? previous[x - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 0: predicted = 0; break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        // The sum is an int, so 200 and 100 give 150 without wrapping.
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: throw std::runtime_error("unknown PNG row filter");
      }
      // Filters work modulo 256: 250 plus 10 is stored as 4.
      row[x] = static_cast<std::uint8_t>(value + predicted);
    }
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = &row[static_cast<std::size_t>(x) * channels];
      image.pixels.push_back({p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
    }
    previous = row;
  }
  return image;
}

int PngImage::CountNear(int r, int g, int b, int tolerance) const {
  int count = 0;
  for (const Rgba& p : pixels) {
    if (p.a >= 128 && std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
        std::abs(p.b - b) <= tolerance) {
      ++count;
    }
  }
  return count;
}

// All three channels must be dark, so a strong blue such as (31, 78, 156) is not ink.
int PngImage::CountInk() const {
  int count = 0;
  for (const Rgba& p : pixels) {
    if (p.a >= 128 && p.r < 128 && p.g < 128 && p.b < 128) ++count;
  }
  return count;
}

}  // namespace programtest
