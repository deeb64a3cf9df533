// CommandError: how a command stops with a message for standard error and
// the exit status that goes with it. Thrown inside the program only; nothing
// crosses the plug-in boundary.
#ifndef ANTFAC_HOST_APP_COMMANDERROR_H
#define ANTFAC_HOST_APP_COMMANDERROR_H

#include <stdexcept>
#include <string>

#include "host/app/ExitStatus.h"

namespace app {

class CommandError : public std::runtime_error {
 public:
  // `message` names what failed and what to do about it.
  CommandError(ExitStatus status, const std::string& message)
      : std::runtime_error(message), status_(status) {}

  ExitStatus Status() const { return status_; }

 private:
  ExitStatus status_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMMANDERROR_H
