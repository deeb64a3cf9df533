// Aliases of antenna names, resolved to antennas: the exact text first;
// then, only when no exact alias exists, the normalised text (Normalise)
// that tolerates the variants real RINEX headers carry. A text that two
// antennas share, exactly or normalised, is ambiguous and never resolves.
//
// A resolution is one probe of the normalised table: an exact alias is one
// of the texts whose normalised form it shares, so when that form belongs to
// one antenna, the exact text (if it is an alias) belongs to the same one.
// Only a form that several antennas share needs the exact table, to let an
// exact alias win. An unknown text costs its normalisation and one failed
// probe. Lookups are probes of flat tables (NameIndex) that allocate nothing.
#ifndef ANTDB_SRC_ALIASINDEX_H
#define ANTDB_SRC_ALIASINDEX_H

#include <cstddef>
#include <string_view>

#include "NameIndex.h"
#include "NameKey.h"

namespace antdb {

class AliasIndex {
 public:
  static constexpr int kUnknown = -1;
  static constexpr int kAmbiguous = -2;

  // Adds `alias` for antenna `antenna` (an index >= 0). Returns the other
  // antenna when the alias, exactly, already belonged to one (it is then
  // ambiguous), else -1.
  int Add(std::string_view alias, int antenna);
  // Room for `count` aliases in all, added one by one after this.
  void Reserve(std::size_t count) {
    exact_.Reserve(count);
    normalised_.Reserve(count);
  }

  // The antenna of the alias that `alias` holds, read up to its NUL or
  // `max` bytes: kUnknown or kAmbiguous when none.
  // REQUIRES: max <= NameKey::kMaxBytes.
  int Resolve(const char* alias, std::size_t max) const;

 private:
  // The text at `alias`, read up to its NUL or `max` bytes, normalised into
  // `key`: leading and trailing blanks removed, runs of blanks made one
  // blank, ASCII letters in upper case (other bytes untouched: texts are
  // bytes, see FieldText.h), and a final radome " NONE" removed, so that
  // "TRM59800.00     NONE", "trm59800.00 NONE" and "TRM59800.00" (blank
  // radome) read alike. Never longer than the text. Returns the number of
  // bytes read. The text is read once, byte by byte, and the normalised
  // bytes are written straight into the key.
  // REQUIRES: max <= NameKey::kMaxBytes.
  static std::size_t Normalise(const char* alias, std::size_t max, NameKey* key);

  static int Insert(NameIndex& index, std::string_view key, int antenna);

  NameIndex exact_;
  NameIndex normalised_;
};

}  // namespace antdb

#endif  // ANTDB_SRC_ALIASINDEX_H
