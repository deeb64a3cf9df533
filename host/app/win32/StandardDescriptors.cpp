/*
 * Puts a read-only NUL on descriptors 0 to 2 found closed, so that a file opened later is not
 * given one.
 */
#include "host/app/StandardDescriptors.h"

#include <fcntl.h>
#include <io.h>

namespace app {

void ReserveStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (_get_osfhandle(descriptor) != -1) continue;
    const int opened = _open("NUL", _O_RDONLY | _O_BINARY);
    if (opened >= 0 && opened != descriptor) {
      _dup2(opened, descriptor);
      _close(opened);
    }
  }
}

}  // namespace app
