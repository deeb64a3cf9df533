// The naming systems the library knows, by the names the component passes.
#ifndef ANTDB_SRC_NAMINGSYSTEMS_H
#define ANTDB_SRC_NAMINGSYSTEMS_H

namespace antdb {

// Index of a naming system; kAllSystems stands for the null naming system.
enum SystemIndex : int { kSurvey = 0, kRinex = 1, kVelloran = 2, kSystemCount = 3, kAllSystems = 3 };

constexpr const char* kSystemNames[kSystemCount] = {"Survey", "RINEX", "Velloran"};

// kAllSystems for null or the empty text, the index for an exact system name,
// -1 otherwise. Inline, and one comparison at most: every lookup and every
// step of the walk begins with it, and the systems' names begin with
// different letters.
inline int SystemIndexOf(const char* name) {
  if (name == nullptr || name[0] == '\0') return kAllSystems;
  const int system = name[0] == 'S' ? kSurvey : name[0] == 'R' ? kRinex : name[0] == 'V' ? kVelloran : -1;
  if (system < 0) return -1;
  const char* expected = kSystemNames[system];
  int at = 1;
  while (expected[at] != '\0' && name[at] == expected[at]) ++at;
  return name[at] == expected[at] ? system : -1;
}

}  // namespace antdb

#endif  // ANTDB_SRC_NAMINGSYSTEMS_H
