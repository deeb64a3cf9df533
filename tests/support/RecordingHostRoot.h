// A host for tests of the component's exchange with its host: the host
// library's settings, registrar and root, with a record of what the component
// asked for and gave back, and failures a test can inject (a withheld
// interface, a failing GetSetting, a Register result). The shipped host
// classes have none of this: the program never fails its plug-in on purpose.
//
// The root answers through an ordinary host::HostRoot over the recording
// settings and registrar, so what it hands out is what the program's root
// hands out. Like the shipped root, it must outlive every plug-in that it is
// given to. Single-threaded.
#ifndef ANTFAC_TESTS_SUPPORT_RECORDINGHOSTROOT_H
#define ANTFAC_TESTS_SUPPORT_RECORDINGHOSTROOT_H

#include <map>

#include "host/HostRoot.h"

namespace testsupport {

class RecordingSettings : public host::HostSettings {
 public:
  int Release() override;
  int GetSetting(int number, CString* value) override;

  // A failing GetSetting returns 1 and leaves the string alone.
  void SetFailing(bool failing) { fails = failing; }

  int releases = 0;
  int getSettingCalls = 0;

 private:
  bool fails = false;
};

class RecordingRegistrar : public host::HostRegistrar {
 public:
  int Release() override;
  // Keeps the object as the host's registrar does and returns the result
  // set with SetRegisterResult (0 until then).
  int Register(int id, NyUnknown* object) override;

  void SetRegisterResult(int result) { registerResult = result; }

  int releases = 0;
  int registerCalls = 0;
  int lastRegisteredId = 0;

 private:
  int registerResult = 0;
};

class RecordingHostRoot : public NyUnknown {
 public:
  // Counts the query; null for a withheld id, else what the host's root
  // answers (102: the registrar, 385: the settings, null otherwise).
  NyUnknown* Query(int interfaceId) override;
  // Counts the release (a plug-in must never make one).
  int Release() override;

  void Withhold(int interfaceId, bool isWithheld = true);
  // How often the root was asked for `interfaceId`.
  int QueriesOf(int interfaceId) const;

  RecordingSettings settings;
  RecordingRegistrar registrar;
  int releases = 0;
  std::map<int, int> queries;  // interface id -> count

 private:
  std::map<int, bool> withheld;
  // Declared after what it borrows, so that it is built after them.
  host::HostRoot answering{registrar, settings};
};

}  // namespace testsupport

#endif  // ANTFAC_TESTS_SUPPORT_RECORDINGHOSTROOT_H
