#include "factory/NamingSystem.h"

const char NamingSystemNames[kNamingSystemCount][kNamingSystemNameSize] = {
    "", "Survey", "RINEX", "Velloran", "",
};

int MapNamingSystem(int namingSystem) {
  return (namingSystem >= 1 && namingSystem <= 4) ? namingSystem : 0;
}

const char* NamingSystemName(int namingSystem) {
  return NamingSystemNames[MapNamingSystem(namingSystem)];
}

const char* NamingSystemArgument(int namingSystem) {
  const char* name = NamingSystemName(namingSystem);
  return name[0] != '\0' ? name : nullptr;
}
