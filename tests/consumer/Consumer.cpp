// A host written against nothing but the installed public headers: it loads
// the installed plug-in by file name, starts it with its own root, and asks
// the registered factory for an antenna of the default database.
// Usage: consumer PLUGIN_PATH ANTENNA
#include <dlfcn.h>

#include <antfac/CString.h>
#include <antfac/NyAntennaFactory.h>
#include <antfac/NyHost.h>
#include <pcvlib/PcvRecords.h>

#include <cmath>
#include <cstdio>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (plugin == nullptr) {
    std::fprintf(stderr, "plug-in did not load: %s\n", dlerror());
    return 3;
  }
  auto loadApp = reinterpret_cast<int (*)(NyUnknown*)>(dlsym(plugin, "LoadApp"));
  Root root;
  if (loadApp == nullptr || loadApp(&root) != 0 || root.registrar.factory == nullptr) {
    std::fprintf(stderr, "LoadApp failed\n");
    return 3;
  }
  NyAntenna* antenna = root.registrar.factory->FindByAlias(argv[2], kNamingRinex);
  if (antenna == nullptr) {
    std::fprintf(stderr, "%s not found\n", argv[2]);
    return 1;
  }
  char name[kAntennaNameSize];
  double correction1 = NAN;
  double correction2 = NAN;
  const int named = antenna->GetText(kTextName, name, sizeof name);
  const int corrected = antenna->GetPhaseCenterCorrection(0.5, 1.0, &correction1, &correction2);
  antenna->Release();
  if (named != 0 || corrected != 0 || !std::isfinite(correction1)) return 1;
  std::printf("%s %.6f %.6f\n", name, correction1, correction2);
  return 0;
}
