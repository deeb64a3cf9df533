// The host's side of the plug-in boundary, as a small library: a root
// interface that offers the registrar (102) and the settings (385) and
// nothing else, the settings themselves, and a registrar that keeps what is
// registered. It records what the component asks for and gives back, so that
// tests can check the exchange.
//
// The root outlives every plug-in that it is given to; the component never
// releases it. The interfaces it hands out are members of the root (they are
// not destroyed by release; release only counts). Single-threaded.
#ifndef ANTFAC_HOST_HOSTROOT_H
#define ANTFAC_HOST_HOSTROOT_H

#include <map>
#include <string>

#include "antfac/NyHost.h"
#include "antfac/NyUnknown.h"

namespace host {

// Settings: what GetSetting answers for each number.
class HostSettings : public NySystem {
 public:
  NyUnknown* Query(int interfaceId) override;
  int Release() override;
  int GetSetting(int number, CString* value) override;

  void Set(int number, const std::string& value) { values[number] = value; }
  // A failing GetSetting returns 1 and leaves the string alone.
  void SetFailing(bool failing) { fails = failing; }

  int releases = 0;
  int getSettingCalls = 0;

 private:
  std::map<int, std::string> values;
  bool fails = false;
};

// The registrar: what has been registered under each id.
class HostRegistrar : public NyRegistrar {
 public:
  NyUnknown* Query(int interfaceId) override;
  int Release() override;
  int Register(int id, NyUnknown* object) override;

  // The object registered under `id`, or null.
  NyUnknown* Registered(int id) const;
  void SetRegisterResult(int result) { registerResult = result; }

  int releases = 0;
  int registerCalls = 0;
  int lastRegisteredId = 0;

 private:
  std::map<int, NyUnknown*> objects;
  int registerResult = 0;
};

class HostRoot : public NyUnknown {
 public:
  // Answers 102 with the registrar and 385 with the settings (unless
  // withheld), null for every other id.
  NyUnknown* Query(int interfaceId) override;
  // The host's root is never released by a plug-in; a release is counted.
  int Release() override;

  void Withhold(int interfaceId, bool withheld = true);
  // How often the root was asked for `interfaceId`, in order of asking.
  int QueriesOf(int interfaceId) const;

  HostSettings settings;
  HostRegistrar registrar;
  int releases = 0;
  std::map<int, int> queries;  // interface id -> count

 private:
  std::map<int, bool> withheld;
};

}  // namespace host

#endif  // ANTFAC_HOST_HOSTROOT_H
