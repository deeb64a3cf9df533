// The unknown external antenna: built into every database as antenna 0, in
// every naming system. Its name is reserved: the catalogue may neither
// define it nor give it to an antenna in a naming system, in any case.
#ifndef ANTDB_SRC_UNKNOWNANTENNA_H
#define ANTDB_SRC_UNKNOWNANTENNA_H

#include <string_view>

namespace antdb {

constexpr const char* kUnknownName = "Unknown Ext";
constexpr const char* kUnknownLongName = "Unknown External";

// True when `name` is the unknown antenna's name but for the case of ASCII
// letters (the library's texts are bytes, FieldText.h).
bool IsUnknownAntennaName(std::string_view name);

}  // namespace antdb

#endif  // ANTDB_SRC_UNKNOWNANTENNA_H
