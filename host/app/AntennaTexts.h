// Reading an antenna's texts through NyAntenna::GetText.
#ifndef ANTFAC_HOST_APP_ANTENNATEXTS_H
#define ANTFAC_HOST_APP_ANTENNATEXTS_H

#include <optional>
#include <string>

#include "antfac/NyAntenna.h"

namespace app {

// Text kind `kind` (0..8) of `antenna`, or nothing when GetText fails (an
// empty text counts as a failure there).
std::optional<std::string> AntennaText(NyAntenna& antenna, int kind);

// Kind 0, the antenna's name; the empty text when it cannot be read.
std::string AntennaName(NyAntenna& antenna);

}  // namespace app

#endif  // ANTFAC_HOST_APP_ANTENNATEXTS_H
