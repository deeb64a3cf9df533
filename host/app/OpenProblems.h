// What the database library could not use when it opened the database (a
// table it could not read, a catalogue that is no file, a table or entry it
// dropped), told to the person of every command but check-db. The library
// opens what it can and goes on, and the component reports nothing, so
// without this a command would answer from part of the database in silence.
#ifndef ANTFAC_HOST_APP_OPENPROBLEMS_H
#define ANTFAC_HOST_APP_OPENPROBLEMS_H

#include <string>
#include <vector>

#include "antdb/Diagnostics.h"

namespace app {

// One warning per cause among the errors of `diagnostics` (warnings are
// read data and are left to check-db): the errors about a file as a whole
// grouped by their message (so 9,000 tables that cannot be opened for the
// same reason are one line, naming the first), and the errors at a line of a
// file (a block, an entry, a catalogue table dropped) as one more. Each
// names `checkPath` for `antfac check-db`, which lists every problem.
std::vector<std::string> OpenProblemWarnings(const std::vector<antdb::Diagnostic>& diagnostics,
                                             const std::string& checkPath);

// Why the database at `path` does not open, for the message of a component
// that did not start: "; FILE: FIRST ERROR" and how many more there are, as
// the library's check finds them; empty when the check finds it opens.
std::string NotOpeningReason(const std::string& path);

}  // namespace app

#endif  // ANTFAC_HOST_APP_OPENPROBLEMS_H
