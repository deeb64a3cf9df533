// The catalogue reader on arbitrary bytes in memory. A catalogue that reads
// keeps what docs/database.md promises of it: every text within its field,
// numbers, codes and names unique, method ids 0..9 and unique per antenna,
// no entry for the built-in unknown antenna; one that does not read is
// reported. Every diagnostic names the file and a line of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "Catalogue.h"
#include "DiagnosticSink.h"
#include "NamingSystems.h"
#include "TextFile.h"
#include "UnknownAntenna.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/TextInput.h"

namespace {

const char* const kPath = "antennas.toml";

void CheckAntenna(const antdb::AntennaSpec& antenna) {
  FUZZ_CHECK(!antenna.databaseName.empty() && antenna.databaseName.size() <= 40);
  FUZZ_CHECK(!antdb::IsUnknownAntennaName(antenna.databaseName));
  FUZZ_CHECK(antenna.number >= 1 && antenna.number <= 32767);
  FUZZ_CHECK(antenna.code.empty() || antenna.code.size() == 2);
  FUZZ_CHECK(antenna.longName.size() <= 42);
  FUZZ_CHECK(antenna.displayName.size() <= 43 && antenna.manufacturer.size() <= 43 &&
             antenna.calibration.size() <= 43);
  FUZZ_CHECK(!antenna.suffix || antenna.suffix->size() <= 43);
  FUZZ_CHECK(antenna.remark.size() <= 259);
  for (const std::string& alias : antenna.aliases) FUZZ_CHECK(alias.size() <= 20);
  for (const std::string& name : antenna.systemNames) {
    FUZZ_CHECK(name.size() <= 40);
    FUZZ_CHECK(name.empty() || !antdb::IsUnknownAntennaName(name));
  }
  std::set<int> ids;
  for (const antdb::MethodSpec& method : antenna.methods) {
    FUZZ_CHECK(method.id >= 0 && method.id <= 9);
    FUZZ_CHECK(ids.insert(method.id).second);
    FUZZ_CHECK(method.title.size() <= 87);
  }
  FUZZ_CHECK(antenna.defaultMethod >= -1 && antenna.defaultMethod <= 9);
  FUZZ_CHECK(antenna.phaseCenterMethod >= -1 && antenna.phaseCenterMethod <= 9);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  antdb::DiagnosticSink sink;
  const std::unique_ptr<antdb::TextFile> file = fuzzsupport::TextInput(kPath, data, size, sink);
  if (!file) return 0;
  antdb::Catalogue catalogue;
  const bool read = antdb::ReadCatalogue(*file, &catalogue, sink);
  fuzzsupport::CheckDiagnostics(sink, kPath, fuzzsupport::LineCount(*file));
  if (!read) {
    FUZZ_CHECK(!sink.Empty());
    return 0;
  }
  for (const antdb::TableSpec& table : catalogue.tables) {
    FUZZ_CHECK(!table.file.empty());
    FUZZ_CHECK(table.name.size() <= 20 && table.description.size() <= 83);
  }
  std::set<std::string> names;
  std::set<int> numbers;
  std::set<std::string> codes;
  std::set<std::string> systemNames[antdb::kSystemCount];
  for (const antdb::AntennaSpec& antenna : catalogue.antennas) {
    CheckAntenna(antenna);
    FUZZ_CHECK(names.insert(antenna.databaseName).second);
    FUZZ_CHECK(numbers.insert(antenna.number).second);
    FUZZ_CHECK(antenna.code.empty() || codes.insert(antenna.code).second);
    for (int system = 0; system < antdb::kSystemCount; ++system) {
      const std::string& name = antenna.systemNames[static_cast<std::size_t>(system)];
      FUZZ_CHECK(name.empty() || systemNames[system].insert(name).second);
    }
  }
  return 0;
}
