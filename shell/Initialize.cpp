// The factory's start-up work for LoadApp: remember the host's root, read the
// database location from the host's settings, load the phase-centre title
// from the string table and open the database.
#include "antfac/CString.h"
#include "antfac/NyHost.h"
#include "factory/CAntennaFac.h"
#include "platform/ModuleResources.h"
#include "shell/OpenDatabase.h"
#include "shell/NyPtr.h"

bool CAntennaFac::Initialize(NyUnknown* hostRoot) {
  root = hostRoot;

  // The holder releases the settings interface on every path out of here,
  // also when the host or the string load throws.
  NyPtr<NySystem> system(root);
  if (system.Get() == nullptr) return false;

  CString location;
  if (system.Get()->GetSetting(kSettingDatabaseLocation, &location) != 0) return false;

  CString title;
  title.LoadStringA(platform::kStringPhaseCenterTitle);
  return OpenDatabase(location.GetString(), title.GetString());
}
