#include "host/PluginModule.h"

#include <dlfcn.h>

namespace host {

bool PluginModule::Load(const std::string& path) {
  Unload();
  handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why ? why : "the module did not load";
    return false;
  }
  loadApp = reinterpret_cast<LoadAppFn>(dlsym(handle, "LoadApp"));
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
  if (handle != nullptr) dlclose(handle);
  handle = nullptr;
  loadApp = nullptr;
}

}  // namespace host
