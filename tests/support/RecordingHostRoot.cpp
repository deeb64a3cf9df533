/*
 * Counts each call from the component before acting on it, so a query or GetSetting that is made
 * to fail still shows in the record. Otherwise the call goes on to the host library.
 */
#include "tests/support/RecordingHostRoot.h"

namespace testsupport {

int RecordingSettings::Release() {
  ++releases;
  return host::HostSettings::Release();
}

int RecordingSettings::GetSetting(int number, CString* value) {
  ++getSettingCalls;
  if (fails) return 1;
  return host::HostSettings::GetSetting(number, value);
}

int RecordingRegistrar::Release() {
  ++releases;
  return host::HostRegistrar::Release();
}

int RecordingRegistrar::Register(int id, NyUnknown* object) {
  ++registerCalls;
  lastRegisteredId = id;
  // The base class still gets the object; its own result gives way to the one the test set.
  host::HostRegistrar::Register(id, object);
  return registerResult;
}

NyUnknown* RecordingHostRoot::Query(int interfaceId) {
  ++queries[interfaceId];
  // An id not seen before gets a false entry here, so it is answered.
  if (withheld[interfaceId]) return nullptr;
  return answering.Query(interfaceId);
}

int RecordingHostRoot::Release() {
  ++releases;
  return answering.Release();
}

void RecordingHostRoot::Withhold(int interfaceId, bool isWithheld) { withheld[interfaceId] = isWithheld; }

int RecordingHostRoot::QueriesOf(int interfaceId) const {
  const auto found = queries.find(interfaceId);
  return found == queries.end() ? 0 : found->second;
}

}  // namespace testsupport
