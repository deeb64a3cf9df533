// An antenna's measurement methods as the host sees them (GetMethodCount,
// GetMethodAt): the phase-centre entry (id 255) at index 0, then the
// antenna's own methods.
#ifndef ANTFAC_HOST_APP_ANTENNAMETHODS_H
#define ANTFAC_HOST_APP_ANTENNAMETHODS_H

#include <optional>
#include <string>
#include <vector>

#include "antfac/NyAntenna.h"

namespace app {

struct MethodEntry {
  int index = 0;
  // Empty when GetMethodAt refuses the entry: such an entry is kept in the
  // list, since a method that the library does not describe is worth seeing.
  std::optional<int> id;
  std::optional<std::string> title;
};

std::vector<MethodEntry> ListMethods(NyAntenna& antenna);

// The entry with method id `id`, or nothing.
std::optional<MethodEntry> FindMethod(const std::vector<MethodEntry>& methods, int id);

// `id "title"`, or the id alone when the title is unknown.
std::string MethodLabel(int id, const std::optional<std::string>& title);

// The described methods for a message: `0 "Vertical to ARP", 1 "Slant ..."`,
// the phase-centre entry last.
std::string MethodListText(const std::vector<MethodEntry>& methods);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNAMETHODS_H
