// The host's interfaces that the antenna component uses. The host owns them;
// the component asks the root for each one and releases it once after use.
// It never releases the root.
#ifndef ANTFAC_NYHOST_H
#define ANTFAC_NYHOST_H

#include "antfac/CString.h"
#include "antfac/NyUnknown.h"

// Host setting numbers. Explicit values: they cross the boundary.
enum NySettingNumber : int {
  kSettingDatabaseLocation = 8,  // the antenna database's location
};

// NySystem (root query 385): the host's settings. Operation order is part of
// the contract.
class NySystem : public NyUnknown {
 public:
  static constexpr int kInterfaceId = kNySystemId;
  // 3: fills `value` with setting `number`. Returns 0 when it filled it,
  // non-zero otherwise.
  virtual int GetSetting(int number, CString* value) = 0;

 protected:
  ~NySystem() = default;
};

// NyRegistrar (root query 102): where a plug-in offers its objects to the
// host. Operation order is part of the contract.
class NyRegistrar : public NyUnknown {
 public:
  static constexpr int kInterfaceId = kNyRegistrarId;
  // 3: registers `object` under `id`. The component does not read the result.
  virtual int Register(int id, NyUnknown* object) = 0;

 protected:
  ~NyRegistrar() = default;
};

#endif  // ANTFAC_NYHOST_H
