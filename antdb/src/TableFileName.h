// The names that mark table files in a database folder: .atx (ANTEX), .pcv
// and .003 (NGS, as in ant_info.003), each possibly followed by .gz, letter
// case ignored.
#ifndef ANTDB_SRC_TABLEFILENAME_H
#define ANTDB_SRC_TABLEFILENAME_H

#include <string>

namespace antdb {

// The table extension of `fileName` in lower case (".atx", ".pcv", ".003"),
// a final ".gz" passed over; empty when the name is no table's.
std::string TableExtension(const std::string& fileName);

}  // namespace antdb

#endif  // ANTDB_SRC_TABLEFILENAME_H
