/*
 * Turns a naming system's name into its index by comparing it with kSystemNames in order.
 */
#include "NamingSystems.h"

#include <cstring>

namespace antdb {

int SystemIndexOf(const char* name) {
  if (name == nullptr || name[0] == '\0') return kAllSystems;
  for (int i = 0; i < kSystemCount; ++i) {
    if (std::strcmp(name, kSystemNames[i]) == 0) return i;
  }
  return -1;
}

}  // namespace antdb
