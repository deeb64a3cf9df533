// The plug-in's one exported entry. The host calls it with its root
// interface after loading the module; it returns 0 when the database is open
// and the factory has been offered to the host, -1 otherwise.
#include "antfac/NyHost.h"
#include "factory/CAntennaFac.h"

extern "C" __attribute__((visibility("default"))) int LoadApp(NyUnknown* root) {
  if (root == nullptr) return -1;  // nothing to ask; the host always passes one
  auto* registrar = static_cast<NyRegistrar*>(root->Query(kNyRegistrarId));
  if (registrar == nullptr) return -1;

  if (!g_antennaFactory.Initialize(root)) {
    registrar->Release();
    return -1;
  }

  // The registrar's answer is not looked at: the component runs either way.
  registrar->Register(kNyAntennaFactoryId, static_cast<NyAntennaFactory*>(&g_antennaFactory));
  registrar->Release();
  return 0;
}
