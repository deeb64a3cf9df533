#include "factory/LookupRules.h"

#include <cstring>
#include <new>

#include "antenna/AntennaCache.h"
#include "antenna/UnknownAntenna.h"
#include "factory/NameRules.h"
#include "factory/NamingSystem.h"
#include "binding/PcvOperations.h"
#include "platform/CodePage.h"

namespace lookup {
namespace {

// Constant-initialised; set once, at the module's start-up.
EnsureDatabaseOpenFunction ensureDatabaseOpen = nullptr;

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The exact lookup once `record.name` holds the trimmed name: only the name
// field is prepared. It is the library's input, and the rest of the record is
// its output, which it writes whole when it finds the antenna. On a failure
// the record is not looked at.
CAntenna* FindPreparedRecord(AntennaRecord& record, int namingSystem) {
  if (pcvlib::CallPcvFindByName(NamingSystemArgument(namingSystem), 0, &record) != 0) {
    return nullptr;
  }
  return FindOrCreateAntenna(record);
}

// The alias lookup after the database has been made sure of. `shortName` is
// the rule's own 21-byte buffer, cut and trimmed to `length` bytes; the
// underscore retry changes it in place.
CAntenna* ResolveShortName(char* shortName, std::size_t length, int namingSystem) {
  char databaseName[kDatabaseNameSize] = {};
  if (IsUnknownShortName(shortName, length)) {
    platform::BoundedCopy(databaseName, kUnknownAntennaName, kDatabaseNameLimit);
    return FindByName(databaseName, namingSystem);
  }
  if (pcvlib::CallPcvResolveAlias(shortName, databaseName) == 0) return FindByName(databaseName, namingSystem);
  // After the replacement no underscore is left, so this runs at most twice.
  if (UnderscoresToBlanks(shortName)) return FindByAlias(shortName, namingSystem);
  return nullptr;
}

}  // namespace

void SetEnsureDatabaseOpen(EnsureDatabaseOpenFunction function) { ensureDatabaseOpen = function; }

CAntenna* FindByName(const char* name, int namingSystem) {
  ensureDatabaseOpen();
  AntennaRecord record;
  TrimTrailingBlanks(record.name, name, kDatabaseNameLimit);
  return FindPreparedRecord(record, namingSystem);
}

CAntenna* FindByAlias(const char* name, int namingSystem) {
  ensureDatabaseOpen();
  char shortName[kShortNameSize];
  const std::size_t length = CopyTrimmed(shortName, name, kShortNameLimit);
  return ResolveShortName(shortName, length, namingSystem);
}

CAntenna* FindByNameAndSuffix(const char* name, const char* suffix, int namingSystem) {
  const char* wanted = TextOrEmpty(suffix);
  CAntenna* found = FindByAlias(name, namingSystem);
  if (found == nullptr) return nullptr;

  // GetText empties the buffer first, so a failed read leaves no suffix.
  char ownSuffix[kOwnSuffixSize];
  found->GetText(kTextSuffix, ownSuffix, kOwnSuffixSize);
  if (std::strcmp(ownSuffix, wanted) == 0) return found;  // the caller gets its reference

  char newName[kNewNameSize];
  const bool named = found->GetText(kTextName, newName, kNewNamePartLimit) == 0;
  found->Release();
  if (!named) return nullptr;

  const int nameLength = static_cast<int>(std::strlen(newName));
  const int suffixLength = static_cast<int>(std::strlen(ownSuffix));
  const int stem = nameLength - suffixLength;
  if (stem <= 0) return nullptr;
  if (std::strcmp(newName + stem, ownSuffix) != 0) return nullptr;

  // The name keeps any blanks before its old suffix; without one, a blank
  // separates the name from the new suffix.
  int length = stem;
  if (suffixLength == 0) newName[length++] = ' ';
  // At most 100 bytes of the wanted suffix, and never past the buffer.
  const int room = kNewNameSize - length;
  platform::BoundedCopy(newName + length, wanted,
                        room < kNewNamePartLimit + 1 ? room : kNewNamePartLimit + 1);
  return FindByName(newName, namingSystem);
}

CAntenna* FindByNumber(int number, int namingSystem) {
  ensureDatabaseOpen();
  if (CAntenna* live = FindAntennaByNumber(number)) return live;
  char name[kNumberNameSize] = {};
  if (pcvlib::CallPcvNameByNumber(number, name) != 0) return nullptr;
  // FindByName reads at most 40 bytes of it, terminated or not.
  return FindByName(name, namingSystem);
}

CAntenna* FindByCode(char* code, int namingSystem) {
  // Each byte is looked at only when the ones before it are not the
  // terminator, so a short code is never read past its end.
  if (code != nullptr && code[0] != '\0' && code[1] != '\0' && code[2] != '\0') code[2] = '\0';
  ensureDatabaseOpen();
  const int number = pcvlib::CallPcvNumberByCode(TextOrEmpty(code));
  if (number < 0) return nullptr;
  return FindByNumber(number, namingSystem);
}

CAntIter* CreateIterator(int namingSystem) {
  ensureDatabaseOpen();
  return new (std::nothrow) CAntIter(NamingSystemName(namingSystem));
}

}  // namespace lookup
