#include "tests/support/NgsReferenceFile.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr int kLinesPerAntenna = 7;  // antenna line, then offsets, high and low values for L1 and L2

class Lines {
 public:
  explicit Lines(const std::string& path) : path_(path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }

  size_t Count() const { return lines_.size(); }
  // REQUIRES: index < Count() (0-based).
  const std::string& At(size_t index) const { return lines_[index]; }

  [[noreturn]] void Fail(size_t index, const std::string& what) const {
    throw std::runtime_error(path_ + " line " + std::to_string(index + 1) + ": " + what);
  }

 private:
  std::string path_;
  std::vector<std::string> lines_;
};

// Columns `first` to `last` (1-based, inclusive) of `line`; columns past its
// end are blanks.
std::string Columns(const std::string& line, size_t first, size_t last) {
  std::string text = first <= line.size() ? line.substr(first - 1, last - first + 1) : "";
  return text + std::string(last - first + 1 - text.size(), ' ');
}

std::string Trimmed(const std::string& text) {
  const size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// `count` numbers of `width` columns each from column 1 (Fortran nFw.1), into
// `out` from `first`.
template <size_t N>
void ReadFields(const Lines& lines, size_t index, size_t width, size_t count, std::array<double, N>& out,
                size_t first) {
  const std::string& line = lines.At(index);
  for (size_t k = 0; k < count; ++k) {
    const std::string field = Trimmed(Columns(line, k * width + 1, (k + 1) * width));
    char* end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0') {
      lines.Fail(index, "field " + std::to_string(k + 1) + " (\"" + field + "\") is not a number");
    }
    out[first + k] = value;
  }
}

// The header ends with the run of column descriptions, which carry '|' in
// column 62; blank lines follow it. Returns the index of the first antenna line.
size_t FirstAntennaLine(const Lines& lines) {
  if (lines.Count() == 0 || lines.At(0).rfind("<ant_info", 0) != 0) lines.Fail(0, "not an ant_info file");
  auto described = [&](size_t index) { return Columns(lines.At(index), 62, 62) == "|"; };
  size_t index = 1;
  while (index < lines.Count() && !described(index)) ++index;
  if (index == lines.Count()) lines.Fail(0, "no header of column descriptions");
  while (index < lines.Count() && described(index)) ++index;
  return index;
}

// The data source is "agency (tests) date" with the "(" in column 67. An agency
// written apart from the "(" ("NGS (") begins in column 63, and a 41-character
// description may then fill column 62; one written against it ("Geo++(")
// begins in column 62.
std::string Description(const std::string& antennaLine) {
  const size_t last = Columns(antennaLine, 66, 66) == " " ? 62 : 61;
  return Trimmed(Columns(antennaLine, 22, last));
}

NgsReferenceAntenna ReadAntenna(const Lines& lines, size_t index) {
  if (index + kLinesPerAntenna > lines.Count()) lines.Fail(index, "antenna block cut short");
  const std::string& head = lines.At(index);
  const std::string model = Columns(head, 1, 15);
  if (model[0] == ' ') lines.Fail(index, "no model in columns 1-15");
  std::string radome = Columns(head, 17, 20);
  if (IsBlank(radome)) radome = "NONE";

  NgsReferenceAntenna antenna;
  antenna.line = static_cast<int>(index) + 1;
  antenna.name = model + " " + radome;
  antenna.description = Description(head);
  NgsReferenceFrequency* frequencies[] = {&antenna.l1, &antenna.l2};
  for (size_t f = 0; f < 2; ++f) {
    const size_t offsets = index + 1 + 3 * f;
    ReadFields(lines, offsets, 10, 3, frequencies[f]->offsetMm, 0);
    ReadFields(lines, offsets + 1, 6, 10, frequencies[f]->variationMm, 0);  // 90 .. 45 degrees
    ReadFields(lines, offsets + 2, 6, 9, frequencies[f]->variationMm, 10);  // 40 .. 0 degrees
  }
  return antenna;
}

}  // namespace

std::vector<NgsReferenceAntenna> ReadNgsReferenceFile(const std::string& path) {
  const Lines lines(path);
  std::vector<NgsReferenceAntenna> antennas;
  for (size_t index = FirstAntennaLine(lines); index < lines.Count();) {
    if (IsBlank(lines.At(index))) {
      ++index;
      continue;
    }
    antennas.push_back(ReadAntenna(lines, index));
    index += kLinesPerAntenna;
  }
  return antennas;
}

}  // namespace testsupport
