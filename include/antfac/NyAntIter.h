// NyAntIter: a snapshot of the antennas of one naming system, taken when the
// factory created it. The creator owns it; one Release destroys it and gives
// back the iterator's reference on every antenna. An antenna from Current is
// borrowed: valid until the iterator is released, not released by the caller.
//
// Operation order is a binary contract: append only.
#ifndef ANTFAC_NYANTITER_H
#define ANTFAC_NYANTITER_H

#include "antfac/NyAntenna.h"
#include "antfac/NyUnknown.h"

class NyAntIter : public NyUnknown {
 public:
  // 1 Query: always null. 2 Release: destroys the iterator, returns 0.
  virtual NyAntenna* Current() = 0;  // 3: the antenna at the position, or null at the end
  virtual int Next() = 0;            // 4: moves on unless at the end; returns the count
  virtual void Reset() = 0;          // 5: back to the first antenna

 protected:
  ~NyAntIter() = default;
};

#endif  // ANTFAC_NYANTITER_H
