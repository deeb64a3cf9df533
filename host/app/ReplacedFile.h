// Files that the program writes for the user (plot --out): written whole or
// not at all. The text goes to a new temporary file beside the target
// ("TARGET.XXXXXXXX.tmp", created exclusively, so it never follows a link
// or takes over a file that is there), which is renamed over the target only
// after every write, the flush and the close succeeded. On any failure the
// temporary file is removed and the target is left as it was. The target
// then has the permissions of a newly created file.
#ifndef ANTFAC_HOST_APP_REPLACEDFILE_H
#define ANTFAC_HOST_APP_REPLACEDFILE_H

#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// Writes `content` to `path` as above. Throws CommandError(kExitFailed)
// naming the file and the system's reason when it could not.
void ReplaceFile(const std::string& path, std::string_view content);

// Creates `path` as a new file for writing in binary, failing when anything
// is there already (a link included); null on failure, with errno set. The
// caller closes the result. Differs per platform.
std::FILE* CreateNewFile(const std::string& path);

}  // namespace app

#endif  // ANTFAC_HOST_APP_REPLACEDFILE_H
