// IGS antenna names: the model in columns 1-15, a blank, the radome code in
// columns 17-20. A blank radome means no radome and is written as NONE, so
// an IGS name this library produces is 20 bytes; a radome code shorter than
// four bytes (not one IGS assigns, but files carry them) gives a name of
// 17 to 19 bytes that ends with the code, since names are looked up without
// trailing blanks.
#ifndef ANTDB_SRC_IGSNAME_H
#define ANTDB_SRC_IGSNAME_H

#include <cstddef>
#include <string>
#include <string_view>

namespace antdb {

constexpr int kIgsNameLength = 20;

// Writes the IGS name for `model` (at most 15 bytes, trailing blanks
// ignored) and `radome` (at most 4 bytes, blanks ignored; empty: NONE) to
// `name`, which has room for kIgsNameLength bytes: nothing is allocated.
// Returns its length.
std::size_t MakeIgsName(std::string_view model, std::string_view radome, char* name);

// The radome of a name in IGS form (17 to 20 bytes, column 16 blank, a code
// without blanks from column 17 to the end); empty for any other name.
std::string RadomeOf(std::string_view name);

}  // namespace antdb

#endif  // ANTDB_SRC_IGSNAME_H
