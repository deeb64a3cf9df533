// CAntennaFac: the component's one NyAntennaFactory, a static object that
// lives from module load to unload (g_antennaFactory). It holds no antennas:
// lookups resolve through the library and the antenna cache. Its only state
// is `root`, the host's root interface as LoadApp received it, on which no
// reference is held; Query forwards to it, and yields null before LoadApp
// has stored it.
//
// Lookups (3..8) map the naming system and apply the lookup rules
// (factory/LookupRules.h); a null text argument is read as the empty text.
// REQUIRES: the output pointers of 12..14 (count, flag, name, description)
// are not null; a text buffer holds as many bytes as its size says.
//
// Called from one thread at a time.
#ifndef ANTFAC_FACTORY_CANTENNAFAC_H
#define ANTFAC_FACTORY_CANTENNAFAC_H

#include <cstdint>

#include "antfac/NyAntennaFactory.h"

class CAntennaFac : public NyAntennaFactory {
 public:
  CAntennaFac() = default;
  CAntennaFac(const CAntennaFac&) = delete;
  CAntennaFac& operator=(const CAntennaFac&) = delete;

  NyUnknown* Query(int interfaceId) override;                                      // 1
  int Release() override;                                                          // 2
  NyAntIter* CreateIterator(int namingSystem) override;                            // 3
  NyAntenna* FindByNameAndSuffix(const char* name, const char* suffix,
                                 int namingSystem) override;                       // 4
  NyAntenna* FindByName(const char* name, int namingSystem) override;              // 5
  NyAntenna* FindByAlias(const char* name, int namingSystem) override;             // 6
  NyAntenna* FindByNumber(int number, int namingSystem) override;                  // 7
  NyAntenna* FindByCode(char* code, int namingSystem) override;                    // 8
  const char* GetUnknownName() override;                                           // 9
  const char* GetUnknownLongName() override;                                       // 10
  int GetPhaseCenterMethod() override;                                             // 11
  int GetTableCount(int* count) override;                                          // 12
  int GetTable(int index, bool* flag, char* name, int nameSize, char* description,
               int descriptionSize) override;                                      // 13
  int GetCurrentTable(const char** name) override;                                 // 14
  int SelectTable(int32_t value) override;                                         // 15
  virtual ~CAntennaFac() = default;                                                // 16

  // The start-up work of LoadApp (shell/Initialize.cpp): stores `root`, reads
  // setting 8 and string 19952, and opens the database. Not part of the
  // host's interface.
  bool Initialize(NyUnknown* root);

 private:
  // The tests of start-up read `root` (tests/factory/CAntennaFacProbe.h);
  // the factory itself hands it to no one.
  friend struct CAntennaFacProbe;

  NyUnknown* root = nullptr;
};

// The module's factory object; defined with the module's other static
// objects (shell/ModuleState.cpp).
extern CAntennaFac g_antennaFactory;

#endif  // ANTFAC_FACTORY_CANTENNAFAC_H
