// Fitting texts into the fixed fields of the library's records.
#ifndef ANTDB_SRC_FIELDTEXT_H
#define ANTDB_SRC_FIELDTEXT_H

#include <string>
#include <string_view>

namespace antdb {

// The longest prefix of `text` that fits a field of `fieldSize` bytes with
// its NUL (at most fieldSize - 1 bytes, never half a double-byte character),
// without trailing blanks.
std::string FitField(std::string_view text, int fieldSize);

// Copies `text` into `dest` of `size` bytes, NUL-terminated and zero-filled,
// never past `size` bytes (the bounded copy).
void CopyField(char* dest, const std::string& text, int size);

}  // namespace antdb

#endif  // ANTDB_SRC_FIELDTEXT_H
