// The program's commands. Each prints its result on `out` (lines for a
// person, or one JSON document when invocation.json is set) and throws
// CommandError when it cannot do what was asked. Commands that take a session
// obtain everything through the session's factory and release it before they
// return.
#ifndef ANTFAC_HOST_APP_COMMANDS_H
#define ANTFAC_HOST_APP_COMMANDS_H

#include <ostream>

#include "host/app/ComponentSession.h"
#include "host/app/Invocation.h"

namespace app {

void RunShow(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunList(ComponentSession& session, const Invocation& invocation, std::ostream& out);
// slant (SlantToVertical) and convert (ConvertHeight or ConvertMethodHeight).
void RunHeight(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunPcc(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunTables(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunStrings(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunRinex(ComponentSession& session, const Invocation& invocation, std::ostream& out);
void RunPlot(ComponentSession& session, const Invocation& invocation, std::ostream& out);
// Needs no session: it checks a database that need not open at all.
void RunCheckDb(const Invocation& invocation, std::ostream& out);

}  // namespace app

#endif  // ANTFAC_HOST_APP_COMMANDS_H
