// CAntIter: the component's NyAntIter. Created by the factory, already filled
// with a snapshot of what the library enumerated for one naming system; the
// caller owns it and one Release destroys it.
//
// Invariants: 0 <= position <= antennas.GetSize(); every entry is a non-null
// antenna from the cache on which the iterator holds exactly one reference;
// `antennas` does not change between creation and destruction.
#ifndef ANTFAC_ANTENNA_CANTITER_H
#define ANTFAC_ANTENNA_CANTITER_H

#include <cstdint>

#include "antfac/NyAntIter.h"
#include "antenna/CBag.h"

class CAntIter final : public NyAntIter {
 public:
  // Collects every antenna that the library delivers for `namingSystem` (the
  // empty text or null: no naming system) and positions on the first. A name
  // of kNameSize bytes or more is cut to kNameSize - 1 bytes by the bounded
  // copy. If creation fails (out of memory, std::bad_alloc), every reference
  // already taken is given back before the failure leaves.
  explicit CAntIter(const char* namingSystem);
  CAntIter(const CAntIter&) = delete;
  CAntIter& operator=(const CAntIter&) = delete;

  NyUnknown* Query(int interfaceId) override;  // 1
  int Release() override;                      // 2
  NyAntenna* Current() override;               // 3
  int Next() override;                         // 4
  void Reset() override;                       // 5
  virtual ~CAntIter();                         // 6

  static constexpr int kNameSize = 1024;

 private:
  // Releases every held antenna once and overwrites its entry with null.
  void ReleaseAntennas();

  char name[kNameSize];
  CBag<NyAntenna*> antennas;
  int32_t position = 0;
};

#endif  // ANTFAC_ANTENNA_CANTITER_H
