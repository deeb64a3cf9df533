// The least a host gives the plug-in: a root that answers for the host's
// settings and registrar. The database location setting is the empty text,
// so the library opens its default database; the registrar keeps the
// factory that the plug-in registers. Header-only, written against the
// installed public headers alone: every host built against an installed
// prefix shares it.
#ifndef ANTFAC_TESTS_CONSUMER_PLUGINHOST_H
#define ANTFAC_TESTS_CONSUMER_PLUGINHOST_H

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <antfac/CString.h>
#include <antfac/NyAntennaFactory.h>
#include <antfac/NyHost.h>

#include <cstdio>

namespace consumer {

class Settings : public NySystem {
 public:
  NyUnknown* Query(int) override { return nullptr; }
  int Release() override { return 0; }
  int GetSetting(int number, CString* value) override {
    if (number != kSettingDatabaseLocation) return 1;
    value->SetString("");  // the library's default database
    return 0;
  }
};

class Registrar : public NyRegistrar {
 public:
  NyUnknown* Query(int) override { return nullptr; }
  int Release() override { return 0; }
  int Register(int id, NyUnknown* object) override {
    if (id == kNyAntennaFactoryId) factory = static_cast<NyAntennaFactory*>(object);
    return 0;
  }
  NyAntennaFactory* factory = nullptr;
};

class Root : public NyUnknown {
 public:
  NyUnknown* Query(int id) override {
    if (id == kNyRegistrarId) return &registrar;
    if (id == kNySystemId) return &settings;
    return nullptr;
  }
  int Release() override { return 0; }
  Settings settings;
  Registrar registrar;
};

// Loads the plug-in at `path` by file name (dlopen; LoadLibraryA on
// Windows) and starts it with `root`, which
// must outlive the plug-in. Returns the factory the plug-in registered, or
// null with the reason on standard error. The plug-in stays loaded for the
// rest of the process.
inline NyAntennaFactory* StartPlugin(const char* path, Root* root) {
#ifdef _WIN32
  HMODULE plugin = LoadLibraryA(path);
  if (plugin == nullptr) {
    std::fprintf(stderr, "plug-in did not load: error %lu\n", GetLastError());
    return nullptr;
  }
  auto loadApp = reinterpret_cast<int (*)(NyUnknown*)>(reinterpret_cast<void (*)()>(GetProcAddress(plugin, "LoadApp")));
#else
  void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::fprintf(stderr, "plug-in did not load: %s\n", dlerror());
    return nullptr;
  }
  auto loadApp = reinterpret_cast<int (*)(NyUnknown*)>(dlsym(plugin, "LoadApp"));
#endif
  if (loadApp == nullptr || loadApp(root) != 0 || root->registrar.factory == nullptr) {
    std::fprintf(stderr, "LoadApp failed\n");
    return nullptr;
  }
  return root->registrar.factory;
}

}  // namespace consumer

#endif  // ANTFAC_TESTS_CONSUMER_PLUGINHOST_H
