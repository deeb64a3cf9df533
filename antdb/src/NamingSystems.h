// The naming systems the library knows, by the names the component passes.
#ifndef ANTDB_SRC_NAMINGSYSTEMS_H
#define ANTDB_SRC_NAMINGSYSTEMS_H

namespace antdb {

// Index of a naming system; kAllSystems stands for the null naming system.
enum SystemIndex : int { kSurvey = 0, kRinex = 1, kVelloran = 2, kSystemCount = 3, kAllSystems = 3 };

constexpr const char* kSystemNames[kSystemCount] = {"Survey", "RINEX", "Velloran"};

// kAllSystems for null or the empty text, the index for an exact system name, -1 otherwise.
int SystemIndexOf(const char* name);

}  // namespace antdb

#endif  // ANTDB_SRC_NAMINGSYSTEMS_H
