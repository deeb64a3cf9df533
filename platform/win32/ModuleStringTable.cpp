// The module's string table on Windows: the STRINGTABLE resource of the
// module that holds this code (win32/ModuleStrings.rc), in the process's
// code page. Each text is loaded once and kept for the life of the module,
// since the chain hands out its address.
#include <windows.h>

#include <map>
#include <string>

#include "platform/ModuleResources.h"
#include "platform/win32/ModuleFileName.h"

namespace platform {
namespace {

// The texts loaded so far, by number. Guarded like the chain itself: look-ups
// come from one thread at a time.
std::map<unsigned, std::string>& LoadedStrings() {
  static std::map<unsigned, std::string> loaded;
  return loaded;
}

}  // namespace

const char* FindModuleString(unsigned id) {
  std::map<unsigned, std::string>& loaded = LoadedStrings();
  const auto found = loaded.find(id);
  if (found != loaded.end()) return found->second.c_str();

  const HMODULE module = ModuleHolding(reinterpret_cast<const void*>(&FindModuleString));
  // A resource string holds at most 4096 characters.
  char buffer[4097];
  const int length = LoadStringA(module, id, buffer, sizeof buffer);
  if (length <= 0) return nullptr;
  return loaded.emplace(id, std::string(buffer, length)).first->second.c_str();
}

}  // namespace platform
