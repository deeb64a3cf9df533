// CommandError: how a command stops with a message for standard error and
// the exit status that goes with it. Thrown inside the program only; nothing
// crosses the plug-in boundary.
#ifndef ANTFAC_HOST_APP_COMMANDERROR_H
#define ANTFAC_HOST_APP_COMMANDERROR_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/app/ExitStatus.h"

namespace app {

class CommandError : public std::runtime_error {
 public:
  // `message` names what failed and what to do about it. `suggestions` are
  // what the person may have meant (antenna names, a command), best first;
  // the message already names them, the JSON error document lists them.
  CommandError(ExitStatus status, const std::string& message,
               std::vector<std::string> suggestions = {})
      : std::runtime_error(message), status_(status), suggestions_(std::move(suggestions)) {}

  ExitStatus Status() const { return status_; }
  const std::vector<std::string>& Suggestions() const { return suggestions_; }

 private:
  ExitStatus status_;
  std::vector<std::string> suggestions_;
};

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMMANDERROR_H
