// Aliases of antenna names, resolved to antennas: the exact text first;
// then, only when no exact alias exists, the normalised text (Normalise)
// that tolerates the variants real RINEX headers carry. A text that two
// antennas share, exactly or normalised, is ambiguous and never resolves.
//
// A resolution is one probe of the normalised table: an exact alias is one
// of the texts whose normalised form it shares, so when that form belongs to
// one antenna, the exact text (if it is an alias) belongs to the same one.
// Only a form that several antennas share needs the exact table, to let an
// exact alias win, so the exact table holds the aliases of such forms alone
// (and those without a form): in most databases none. An unknown text costs
// its normalisation and one failed probe. Lookups are probes of flat tables
// (NameIndex) that allocate nothing.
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

  // The index is built in two passes over the same aliases, each alias with
  // its antenna (an index >= 0): AddForm for every one, then, when
  // ExactTextDecides(), AddExact for every one.
  //
  // Adds the normalised form of `alias` for `antenna`. Throws
  // std::length_error for an alias longer than NameIndex::kMaxBytes.
  void AddForm(std::string_view alias, int antenna);
  // True when some alias's exact text decides a resolution: a form that
  // several antennas share, or an alias without a form (one that holds a
  // NUL byte). Without one, no alias belongs exactly to two antennas
  // either, and the second pass has nothing to add.
  bool ExactTextDecides() const { return sharedForms_ > 0 || formless_ > 0; }
  // Adds `alias` itself for `antenna` when its exact text decides. Returns
  // the other antenna when the alias, exactly, already belonged to one (it
  // is then ambiguous), else -1.
  int AddExact(std::string_view alias, int antenna);
  // Room for the forms of `count` aliases in all, added one by one after
  // this. The exact table grows as its few aliases come.
  void Reserve(std::size_t count) { normalised_.Reserve(count); }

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

  static int Insert(NameIndex& index, const NameKey& key, int antenna);

  NameIndex exact_;
  NameIndex normalised_;
  std::size_t sharedForms_ = 0;  // forms that several antennas share
  std::size_t formless_ = 0;     // aliases without a form
};

}  // namespace antdb

#endif  // ANTDB_SRC_ALIASINDEX_H
