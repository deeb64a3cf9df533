// The plug-in loaded by file name and started as a host starts it: the host
// library's settings, registrar and root, LoadApp on that root, and the
// factory that the plug-in registered. The module is unloaded before the
// root it was started with goes (members go in reverse order). For the
// suites that ask the real plug-in; one per suite.
#ifndef ANTFAC_TESTS_SUPPORT_STARTEDPLUGIN_H
#define ANTFAC_TESTS_SUPPORT_STARTEDPLUGIN_H

#include <string>

#include "antfac/NyAntennaFactory.h"
#include "antfac/NyHost.h"
#include "host/HostRoot.h"
#include "host/PluginModule.h"

namespace testsupport {

class StartedPlugin {
 public:
  // Loads the module at `file` and starts it; with `databaseLocation` not
  // empty, the host's setting names that database first.
  explicit StartedPlugin(const std::string& file, const std::string& databaseLocation = "") {
    if (!databaseLocation.empty()) settings_.Set(kSettingDatabaseLocation, databaseLocation);
    if (!plugin_.Load(file)) {
      problem_ = "the plug-in does not load: " + plugin_.Error();
    } else if (const int status = plugin_.LoadApp(&root_); status != 0) {
      problem_ = "LoadApp returned " + std::to_string(status);
    } else {
      factory_ = static_cast<NyAntennaFactory*>(registrar_.Registered(kNyAntennaFactoryId));
      if (factory_ == nullptr) problem_ = "the plug-in registered no antenna factory";
    }
  }
  StartedPlugin(const StartedPlugin&) = delete;
  StartedPlugin& operator=(const StartedPlugin&) = delete;

  // Empty when the plug-in started and registered its factory.
  const std::string& Problem() const { return problem_; }
  // The registered factory; null when Problem() is not empty.
  NyAntennaFactory* Factory() const { return factory_; }

 private:
  host::HostSettings settings_;
  host::HostRegistrar registrar_;
  host::HostRoot root_{registrar_, settings_};
  host::PluginModule plugin_;
  NyAntennaFactory* factory_ = nullptr;
  std::string problem_;
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_STARTEDPLUGIN_H
