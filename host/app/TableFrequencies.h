// The frequency pair of a phase-centre table, which the component's table
// entry does not carry: asked of the database library that the component
// opened (the program and the plug-in share that one library).
#ifndef ANTFAC_HOST_APP_TABLEFREQUENCIES_H
#define ANTFAC_HOST_APP_TABLEFREQUENCIES_H

#include <string>
#include <vector>

namespace app {

// The frequency codes of the table at `index` of the open database, in
// order ("G01", "G02"); empty when the library does not describe it.
std::vector<std::string> TableFrequencies(int index);

// The codes joined by "/" ("G01/G02"), or "-" when there are none.
std::string FrequencyPairText(const std::vector<std::string>& codes);

}  // namespace app

#endif  // ANTFAC_HOST_APP_TABLEFREQUENCIES_H
