/*
 * Copies an antenna's method list into plain entries, then searches and formats those copies
 * without asking the antenna again. Entries that the antenna refused to describe stay in the list
 * without an id, so the code that reads the list tests the id first.
 */
#include "host/app/AntennaMethods.h"

namespace app {

namespace {

constexpr int kMethodTitleSize = 256;

}  // namespace

std::vector<MethodEntry> ListMethods(NyAntenna& antenna) {
  std::vector<MethodEntry> methods;
  int count = 0;
  // A failed count gives an empty list, the same result as an antenna with no methods.
  if (antenna.GetMethodCount(&count) != 0) return methods;
  for (int index = 0; index < count; ++index) {
    int id = 0;
    char title[kMethodTitleSize] = {};
    MethodEntry entry;
    entry.index = index;
    if (antenna.GetMethodAt(index, &id, title, kMethodTitleSize) == 0) {
      entry.id = id;
      entry.title = std::string(title);
    }
    methods.push_back(entry);
  }
  return methods;
}

std::optional<MethodEntry> FindMethod(const std::vector<MethodEntry>& methods, int id) {
  for (const MethodEntry& method : methods) {
    // The test of the id comes before the dereference; a refused entry matches no id, not even 0.
    if (method.id && *method.id == id) return method;
  }
  return std::nullopt;
}

std::string MethodLabel(int id, const std::optional<std::string>& title) {
  return std::to_string(id) + (title ? " \"" + *title + "\"" : std::string());
}

std::string MethodListText(const std::vector<MethodEntry>& methods) {
  std::string own;
  std::string phaseCentre;
  for (const MethodEntry& method : methods) {
    if (!method.id) continue;
    const std::string label = MethodLabel(*method.id, method.title);
    // Held back so that it ends the text although it may come first in the list.
    if (*method.id == kPhaseCenterMethodId) {
      phaseCentre = label;
    } else {
      own += (own.empty() ? "" : ", ") + label;
    }
  }
  if (own.empty()) own = "none of its own";
  return phaseCentre.empty() ? own : own + ", and " + phaseCentre + " (the phase-centre entry)";
}

}  // namespace app
