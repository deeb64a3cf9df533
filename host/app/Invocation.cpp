/*
 * Maps a naming-system constant to its display text; a value without a case reads "none".
 */
#include "host/app/Invocation.h"

namespace app {

const char* NamingSystemLabel(int namingSystem) {
  switch (namingSystem) {
    case kNamingSurvey: return "Survey";
    case kNamingRinex: return "RINEX";
    case kNamingVelloran: return "Velloran";
    default: return "none";
  }
}

}  // namespace app
