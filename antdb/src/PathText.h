// Paths between the library's texts and std::filesystem. Every path that
// the library is given or reports is a text in the process's code page (on
// Windows the ANSI code page, as the component and the host hand it over),
// while std::filesystem on Windows reads and writes its narrow form as
// UTF-8: a path is turned into a filesystem path and back only here, so that
// no path reaches a file API in the wrong code page. On POSIX systems both
// are the same bytes.
#ifndef ANTDB_SRC_PATHTEXT_H
#define ANTDB_SRC_PATHTEXT_H

#include <filesystem>
#include <string>

namespace antdb {

// `text` (in the process's code page) as a filesystem path: on Windows
// converted once to UTF-16 from the ANSI code page.
std::filesystem::path PathOfText(const std::string& text);

// `path` as a text in the process's code page. On Windows a character that
// the ANSI code page cannot write comes out as "?", which names no file.
std::string TextOfPath(const std::filesystem::path& path);

}  // namespace antdb

#endif  // ANTDB_SRC_PATHTEXT_H
