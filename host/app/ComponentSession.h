// ComponentSession: the antenna component as the surveying application runs
// it. It loads libantfac.so by file name from the program's own library
// directory, gives it the host library's root with setting 8 (the database
// location) and calls LoadApp, then takes the factory that LoadApp registered
// under 147.
//
// Ownership: the factory is the plug-in's static object, borrowed for the
// session's life; it is never released. Everything a command obtains from the
// factory must be released before the session ends, because the session's
// end unloads the plug-in. Single-threaded.
#ifndef ANTFAC_HOST_APP_COMPONENTSESSION_H
#define ANTFAC_HOST_APP_COMPONENTSESSION_H

#include <string>

#include "antfac/NyAntennaFactory.h"
#include "host/HostRoot.h"
#include "host/PluginModule.h"

namespace app {

// Where the program looks for the plug-in: the directory of its executable,
// then the relative path from the installed bin directory to the lib
// directory, then libantfac.so. The build tree has the same layout.
std::string PluginPath();

class ComponentSession {
 public:
  // `databaseSetting` becomes host setting 8 (the empty text: the component
  // opens its default database). Throws CommandError(kExitPluginFailed) when
  // the plug-in does not load, LoadApp fails or no factory was registered.
  explicit ComponentSession(const std::string& databaseSetting);
  ComponentSession(const ComponentSession&) = delete;
  ComponentSession& operator=(const ComponentSession&) = delete;

  // Borrowed; valid until the session ends.
  NyAntennaFactory& Factory() const { return *factory; }

 private:
  // Declared before the plug-in: the host's side outlives the module it is
  // given to, and the settings and registrar outlive the root over them.
  host::HostSettings settings;
  host::HostRegistrar registrar;
  host::HostRoot root{registrar, settings};
  host::PluginModule plugin;
  NyAntennaFactory* factory = nullptr;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMPONENTSESSION_H
