// Paths between texts and std::filesystem. Every path that the modules are
// given or report is a text in the process's code page (on Windows the ANSI
// code page, as the component and the host hand it over),
// while std::filesystem on Windows reads and writes its narrow form as
// UTF-8: a path is turned into a filesystem path and back only here, so that
// no path reaches a file API in the wrong code page. On POSIX systems both
// are the same bytes.
#ifndef ANTFAC_FILEIO_PATHTEXT_H
#define ANTFAC_FILEIO_PATHTEXT_H

#include <filesystem>
#include <string>

namespace fileio {

// `text` (in the process's code page) as a filesystem path: on Windows
// converted once to UTF-16 from the ANSI code page.
std::filesystem::path PathOfText(const std::string& text);

// `path` as a text in the process's code page. On Windows a character that
// the ANSI code page cannot write comes out as "?", which names no file.
std::string TextOfPath(const std::filesystem::path& path);

}  // namespace fileio

#endif  // ANTFAC_FILEIO_PATHTEXT_H
