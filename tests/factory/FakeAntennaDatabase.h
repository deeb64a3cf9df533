// A small antenna database behind the recording fake: antennas found by their
// database name, aliases, codes and name suffixes (attribute 23), so that the
// factory's lookups can be run against it. Install() programs the fake's
// handlers; call it after FakeLibrary::Reset(). The handlers refer to this
// object, which must outlive the calls.
#ifndef ANTFAC_TESTS_FACTORY_FAKEANTENNADATABASE_H
#define ANTFAC_TESTS_FACTORY_FAKEANTENNADATABASE_H

#include <cstring>
#include <map>
#include <string>

#include "tests/fake/FakeLibrary.h"

namespace factorytest {

class FakeAntennaDatabase {
 public:
  // `suffix` is what attribute 23 answers; without one that read fails.
  void AddAntenna(const AntennaRecord& record, const char* suffix = nullptr) {
    antennas[record.name] = record;
    if (suffix != nullptr) suffixes[record.name] = suffix;
  }
  void AddAlias(const std::string& alias, const std::string& databaseName) {
    aliases[alias] = databaseName;
  }
  void AddCode(const std::string& code, int number) { codes[code] = number; }

  void Install(pcvfake::FakeLibrary& fake) {
    fake.findByName = [this](const char*, int, AntennaRecord* record) {
      const auto found = antennas.find(std::string(record->name, strnlen(record->name, 41)));
      if (found == antennas.end()) return -1;
      *record = found->second;
      return 0;
    };
    fake.resolveAlias = [this](const char* alias, char* databaseName) {
      const auto found = aliases.find(alias);
      if (found == aliases.end()) return -1;
      std::strncpy(databaseName, found->second.c_str(), 40);
      return 0;
    };
    fake.nameByNumber = [this](int number, char* name) {
      for (const auto& [key, record] : antennas) {
        if (record.number == number) {
          std::strncpy(name, key.c_str(), 43);
          return 0;
        }
      }
      return -1;
    };
    fake.numberByCode = [this](const char* code) {
      const auto found = codes.find(code);
      return found == codes.end() ? -1 : found->second;
    };
    fake.getAttribute = [this](const AntennaRecord* record, int id, void* value) {
      const auto found = suffixes.find(record->name);
      if (id != kAttrSuffix || found == suffixes.end()) return -1;
      std::strncpy(static_cast<char*>(value), found->second.c_str(), kAttrTextSize - 1);
      static_cast<char*>(value)[kAttrTextSize - 1] = '\0';
      return 0;
    };
  }

 private:
  std::map<std::string, AntennaRecord> antennas;
  std::map<std::string, std::string> suffixes;
  std::map<std::string, std::string> aliases;
  std::map<std::string, int> codes;
};

}  // namespace factorytest

#endif  // ANTFAC_TESTS_FACTORY_FAKEANTENNADATABASE_H
