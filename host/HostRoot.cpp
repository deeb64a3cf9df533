/*
 * Serves a plug-in's calls from two in-memory maps. The plug-in starts at the root's Query, and
 * the two objects it gets there lead to no further interface, since their own Query answers null
 * for every id.
 */
#include "host/HostRoot.h"

namespace host {

NyUnknown* HostSettings::Query(int) { return nullptr; }
int HostSettings::Release() { return 0; }

int HostSettings::GetSetting(int number, CString* value) {
  if (value == nullptr) return 1;
  const auto found = values.find(number);
  value->SetString(found == values.end() ? "" : found->second.c_str());
  return 0;
}

NyUnknown* HostRegistrar::Query(int) { return nullptr; }
int HostRegistrar::Release() { return 0; }

int HostRegistrar::Register(int id, NyUnknown* object) {
  objects[id] = object;
  return 0;
}

NyUnknown* HostRegistrar::Registered(int id) const {
  const auto found = objects.find(id);
  // A null object registered under an id reads the same here as an id never registered.
  return found == objects.end() ? nullptr : found->second;
}

NyUnknown* HostRoot::Query(int interfaceId) {
  if (interfaceId == kNyRegistrarId) return &registrar;
  if (interfaceId == kNySystemId) return &settings;
  return nullptr;
}

int HostRoot::Release() { return 0; }

}  // namespace host
