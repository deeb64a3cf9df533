// The frequencies of a phase-centre table: the component's interface gives
// two corrections, and each table says which two frequencies of its file
// they are. ANTEX codes: a GNSS system letter and two digits (G01, R02, E05,
// C07, J05, S01, I09); NGS files give G01 (L1) and G02 (L2).
#ifndef ANTDB_SRC_FREQUENCYPAIR_H
#define ANTDB_SRC_FREQUENCYPAIR_H

#include <string>
#include <string_view>
#include <vector>

namespace antdb {

struct FrequencyPair {
  std::string first = "G01";   // never empty: a model needs its first frequency
  std::string second = "G02";  // empty: the table has one frequency only

  // "G01/G02", or "E01" for a table of one frequency.
  std::string Text() const { return second.empty() ? first : first + "/" + second; }
  std::vector<std::string> Codes() const {
    return second.empty() ? std::vector<std::string>{first} : std::vector<std::string>{first, second};
  }
  bool operator==(const FrequencyPair& other) const { return first == other.first && second == other.second; }
};

// A GNSS system letter (G R E C J S I) and two digits: a satellite code of
// ANTEX (G01 in TYPE / SERIAL NO) or a frequency code (E05).
bool IsSystemCode(std::string_view code);

}  // namespace antdb

#endif  // ANTDB_SRC_FREQUENCYPAIR_H
