#include "platform/StandardStreams.h"

namespace platform {

// POSIX streams never change what is written.
void WriteStandardStreamsAsBytes() {}

}  // namespace platform
