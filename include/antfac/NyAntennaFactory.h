// NyAntennaFactory: the component's one factory, registered with the host
// under id 147. It lives from module load to unload; Release does nothing.
// Every antenna it returns carries one reference for the caller, who releases
// it; null means nothing was found. Iterators are the caller's to release.
//
// Naming systems: 1 "Survey", 2 "RINEX", 3 "Velloran"; every other value
// means none (the library is asked with a null naming system).
//
// Operation order is a binary contract with the host: append only.
// Called from one thread at a time.
#ifndef ANTFAC_NYANTENNAFACTORY_H
#define ANTFAC_NYANTENNAFACTORY_H

#include <cstdint>

#include "antfac/NyAntIter.h"
#include "antfac/NyAntenna.h"
#include "antfac/NyUnknown.h"

enum NyNamingSystem : int {
  kNamingNone = 0,
  kNamingSurvey = 1,
  kNamingRinex = 2,
  kNamingVelloran = 3,
};

class NyAntennaFactory : public NyUnknown {
 public:
  // 1 Query: forwarded to the host's root. 2 Release: returns 0.
  virtual NyAntIter* CreateIterator(int namingSystem) = 0;                                    // 3
  virtual NyAntenna* FindByNameAndSuffix(const char* name, const char* suffix,
                                         int namingSystem) = 0;                               // 4
  virtual NyAntenna* FindByName(const char* name, int namingSystem) = 0;                      // 5
  virtual NyAntenna* FindByAlias(const char* name, int namingSystem) = 0;                     // 6
  virtual NyAntenna* FindByNumber(int number, int namingSystem) = 0;                          // 7
  // May shorten `code` in place to its first two bytes.
  virtual NyAntenna* FindByCode(char* code, int namingSystem) = 0;                            // 8
  virtual const char* GetUnknownName() = 0;      // 9: "Unknown Ext", a module constant
  virtual const char* GetUnknownLongName() = 0;  // 10: "Unknown External"
  virtual int GetPhaseCenterMethod() = 0;        // 11: 255
  virtual int GetTableCount(int* count) = 0;     // 12: always 0
  virtual int GetTable(int index, bool* flag, char* name, int nameSize, char* description,
                       int descriptionSize) = 0;  // 13: 0 or -1 (outputs untouched)
  // 14: the module's current-table buffer; borrowed, overwritten by later checks.
  virtual int GetCurrentTable(const char** name) = 0;
  virtual int SelectTable(int32_t value) = 0;     // 15: 0 or -1

 protected:
  ~NyAntennaFactory() = default;
};

#endif  // ANTFAC_NYANTENNAFACTORY_H
