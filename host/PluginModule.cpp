/*
 * Between calls, handle and loadApp are either both set or both null, so IsLoaded can test the
 * handle alone.
 */
#include "host/PluginModule.h"

#include "platform/DynamicLibrary.h"

namespace host {

bool PluginModule::Load(const std::string& path) {
  // The previous module goes first, so a failed load leaves none loaded rather than the old one.
  Unload();
  handle = platform::LoadLibraryFile(path);
  if (handle == nullptr) {
    error = platform::LibraryError();
    return false;
  }
  loadApp = reinterpret_cast<LoadAppFn>(platform::LibraryExport(handle, "LoadApp"));
  if (loadApp == nullptr) {
    error = "the module exports no LoadApp";
    Unload();
    return false;
  }
  error.clear();
  return true;
}

int PluginModule::LoadApp(NyUnknown* root) { return loadApp(root); }

void PluginModule::Unload() {
  platform::UnloadLibrary(handle);
  handle = nullptr;
  loadApp = nullptr;
}

}  // namespace host
