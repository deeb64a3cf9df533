#include "host/HostRoot.h"

namespace host {

NyUnknown* HostSettings::Query(int) { return nullptr; }
int HostSettings::Release() { return ++releases, 0; }

int HostSettings::GetSetting(int number, CString* value) {
  ++getSettingCalls;
  if (fails || value == nullptr) return 1;
  const auto found = values.find(number);
  value->SetString(found == values.end() ? "" : found->second.c_str());
  return 0;
}

NyUnknown* HostRegistrar::Query(int) { return nullptr; }
int HostRegistrar::Release() { return ++releases, 0; }

int HostRegistrar::Register(int id, NyUnknown* object) {
  ++registerCalls;
  lastRegisteredId = id;
  objects[id] = object;
  return registerResult;
}

NyUnknown* HostRegistrar::Registered(int id) const {
  const auto found = objects.find(id);
  return found == objects.end() ? nullptr : found->second;
}

NyUnknown* HostRoot::Query(int interfaceId) {
  ++queries[interfaceId];
  if (withheld[interfaceId]) return nullptr;
  if (interfaceId == kNyRegistrarId) return &registrar;
  if (interfaceId == kNySystemId) return &settings;
  return nullptr;
}

int HostRoot::Release() { return ++releases, 0; }

void HostRoot::Withhold(int interfaceId, bool isWithheld) { withheld[interfaceId] = isWithheld; }

int HostRoot::QueriesOf(int interfaceId) const {
  const auto found = queries.find(interfaceId);
  return found == queries.end() ? 0 : found->second;
}

}  // namespace host
