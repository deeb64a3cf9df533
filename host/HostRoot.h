// The host's side of the plug-in boundary, as a small library: the settings
// that GetSetting answers, a registrar that keeps what is registered, and the
// root interface that offers the registrar (102) and the settings (385) and
// nothing else.
//
// Ownership: the host owns its settings and registrar; the root borrows them
// and hands them out, so both must outlive it, and it must outlive every
// plug-in that it is given to. The component never releases the root, and
// releases each interface it obtained once; none of these objects is
// reference-counted, so a release does nothing. Single-threaded.
#ifndef ANTFAC_HOST_HOSTROOT_H
#define ANTFAC_HOST_HOSTROOT_H

#include <map>
#include <string>

#include "antfac/NyHost.h"
#include "antfac/NyUnknown.h"

namespace host {

// Settings: what GetSetting answers for each number (the empty text for a
// number never set).
class HostSettings : public NySystem {
 public:
  NyUnknown* Query(int interfaceId) override;
  int Release() override;
  // Returns 1 for a null `value`, else 0 with the setting's text in `value`.
  int GetSetting(int number, CString* value) override;

  void Set(int number, const std::string& value) { values[number] = value; }

 private:
  std::map<int, std::string> values;
};

// The registrar: what has been registered under each id. A second Register
// under the same id replaces the first.
class HostRegistrar : public NyRegistrar {
 public:
  NyUnknown* Query(int interfaceId) override;
  int Release() override;
  // Keeps `object` under `id`; always succeeds.
  int Register(int id, NyUnknown* object) override;

  // The object registered under `id`, or null.
  NyUnknown* Registered(int id) const;

 private:
  std::map<int, NyUnknown*> objects;
};

class HostRoot : public NyUnknown {
 public:
  // Borrows both; see the ownership note above.
  HostRoot(NyRegistrar& hostRegistrar, NySystem& hostSettings)
      : registrar(hostRegistrar), settings(hostSettings) {}
  HostRoot(const HostRoot&) = delete;
  HostRoot& operator=(const HostRoot&) = delete;

  // Answers 102 with the registrar and 385 with the settings, null for every
  // other id.
  NyUnknown* Query(int interfaceId) override;
  // The host's root is never released by a plug-in; a release does nothing.
  int Release() override;

 private:
  NyRegistrar& registrar;
  NySystem& settings;
};

}  // namespace host

#endif  // ANTFAC_HOST_HOSTROOT_H
