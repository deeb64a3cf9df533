// Whether the database in use is the one that --db named. When --db does
// not open, the component falls back, without a word, to the database that
// the first line of an "AntFac.ini" names; the program tells the person.
#ifndef ANTFAC_HOST_APP_DATABASEFALLBACK_H
#define ANTFAC_HOST_APP_DATABASEFALLBACK_H

#include <optional>
#include <string>

namespace app {

// After the component started with host setting `requested` (not empty):
// the warning that names `requested` and the database in use when none of
// the open database's tables comes from `requested`, else nothing. The open
// tables are read from the database library that the component shares with
// the program.
std::optional<std::string> DatabaseFallbackWarning(const std::string& requested);

}  // namespace app

#endif  // ANTFAC_HOST_APP_DATABASEFALLBACK_H
