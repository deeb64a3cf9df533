// IGS antenna names: the model in columns 1-15, a blank, the radome code in
// columns 17-20. A blank radome means no radome and is written as NONE, so
// every IGS name this library produces is exactly 20 bytes.
#ifndef ANTDB_SRC_IGSNAME_H
#define ANTDB_SRC_IGSNAME_H

#include <string>
#include <string_view>

namespace antdb {

constexpr int kIgsNameLength = 20;

// The IGS name for `model` (at most 15 bytes, trailing blanks ignored) and
// `radome` (at most 4 bytes, blanks ignored; empty: NONE).
std::string MakeIgsName(std::string_view model, std::string_view radome);

// The radome of a name in IGS form (20 bytes, column 16 blank, columns 17-20
// not blank); empty for any other name.
std::string RadomeOf(std::string_view name);

}  // namespace antdb

#endif  // ANTDB_SRC_IGSNAME_H
