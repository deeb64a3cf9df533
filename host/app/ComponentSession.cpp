/*
 * Starts the antenna component in steps that each need the one before: find the plug-in beside the
 * program, load it, set the database, run its entry point, fetch the factory. The first step that
 * fails throws CommandError(kExitPluginFailed), so a constructed session has a factory that is not
 * null.
 */
#include "host/app/ComponentSession.h"

#include "host/app/CommandError.h"
#include "platform/ProcessPaths.h"

#ifndef ANTFAC_PLUGIN_RELATIVE_PATH
#error "ANTFAC_PLUGIN_RELATIVE_PATH must give the plug-in's path relative to the bin directory"
#endif

namespace app {

// For "/opt/x/bin/antfac" the directory is "/opt/x/bin"; a bare name without a separator gives
// ".".
std::string PluginPath() {
  const std::string executable = platform::ExecutablePath();
  const std::string::size_type separator = platform::LastPathSeparator(executable);
  const std::string directory =
      separator == std::string::npos ? std::string(".") : executable.substr(0, separator);
  return directory + platform::kPathSeparator + ANTFAC_PLUGIN_RELATIVE_PATH;
}

ComponentSession::ComponentSession(const std::string& databaseSetting) {
  const std::string path = PluginPath();
  if (!plugin.Load(path)) {
    throw CommandError(kExitPluginFailed,
                       "the antenna component " + path + " did not load: " + plugin.Error() +
                           "; reinstall antfac so that the program and its lib directory match");
  }
  // Set before LoadApp, whose failure is reported as a database that did not open.
  settings.Set(kSettingDatabaseLocation, databaseSetting);
  if (plugin.LoadApp(&root) != 0) {
    const std::string where = databaseSetting.empty()
                                  ? std::string("the default antenna database")
                                  : "the antenna database \"" + databaseSetting + "\"";
    throw CommandError(kExitPluginFailed,
                       "the antenna component did not start: " + where +
                           " could not be opened, nor the path in an AntFac.ini file; check "
                           "--db (run `antfac check-db PATH` to see what is wrong with it)");
  }
  // The cast relies on the id alone; nothing checks the object's type at run time.
  factory = static_cast<NyAntennaFactory*>(registrar.Registered(kNyAntennaFactoryId));
  if (factory == nullptr) {
    throw CommandError(kExitPluginFailed,
                       "the antenna component started but offered no antenna lookups; " + path +
                           " is not an antfac plug-in");
  }
}

}  // namespace app
