// Naming systems: the integer of every lookup and iterator request, mapped
// before any other use (1..4 stay, everything else becomes 0), and the
// table of their names. An empty name means no naming system.
#ifndef ANTFAC_FACTORY_NAMINGSYSTEM_H
#define ANTFAC_FACTORY_NAMINGSYSTEM_H

enum : int { kNamingSystemCount = 5, kNamingSystemNameSize = 20 };

// "", "Survey", "RINEX", "Velloran", "": zero-filled after the text.
extern const char NamingSystemNames[kNamingSystemCount][kNamingSystemNameSize];

// 1, 2, 3 and 4 stay as they are; every other value becomes 0. Inline, as
// the two below: every request maps its naming system first.
inline int MapNamingSystem(int namingSystem) {
  return (namingSystem >= 1 && namingSystem <= 4) ? namingSystem : 0;
}

// The naming-system name of an unmapped value (never null, maybe empty).
inline const char* NamingSystemName(int namingSystem) {
  return NamingSystemNames[MapNamingSystem(namingSystem)];
}

// The library's naming-system argument: the name, or null when it is empty.
inline const char* NamingSystemArgument(int namingSystem) {
  const char* name = NamingSystemName(namingSystem);
  return name[0] != '\0' ? name : nullptr;
}

#endif  // ANTFAC_FACTORY_NAMINGSYSTEM_H
