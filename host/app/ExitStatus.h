// The program's exit statuses. Explicit values: scripts test them. --help,
// the man page and the README list them with these meanings.
#ifndef ANTFAC_HOST_APP_EXITSTATUS_H
#define ANTFAC_HOST_APP_EXITSTATUS_H

namespace app {

enum ExitStatus : int {
  kExitSuccess = 0,
  kExitFailed = 1,        // not found, or the operation reported a failure
  kExitUsage = 2,         // the command line is wrong
  kExitPluginFailed = 3,  // the plug-in did not load, or its LoadApp failed
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_EXITSTATUS_H
