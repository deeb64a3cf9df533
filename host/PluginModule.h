// Loading a plug-in by file name at run time, as the surveying application
// does: the platform's loader, then its LoadApp by name with the host's
// root. The loaded module stays loaded until Unload or destruction.
#ifndef ANTFAC_HOST_PLUGINMODULE_H
#define ANTFAC_HOST_PLUGINMODULE_H

#include <string>

#include "antfac/NyUnknown.h"

namespace host {

class PluginModule {
 public:
  PluginModule() = default;
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;
  ~PluginModule() { Unload(); }

  // Loads the module at `path` (a file name is searched for like the dynamic
  // loader does). False, with Error() telling why, when it does not load or
  // exports no LoadApp.
  bool Load(const std::string& path);
  // Calls the module's LoadApp with `root` and returns its result.
  // REQUIRES: IsLoaded().
  int LoadApp(NyUnknown* root);
  void Unload();

  bool IsLoaded() const { return handle != nullptr; }
  const std::string& Error() const { return error; }

 private:
  using LoadAppFn = int (*)(NyUnknown*);
  void* handle = nullptr;
  LoadAppFn loadApp = nullptr;
  std::string error;
};

}  // namespace host

#endif  // ANTFAC_HOST_PLUGINMODULE_H
