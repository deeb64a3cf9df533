// The catalogue, antennas.toml: what the tables do not say about antennas
// (numbers, codes, names per naming system, aliases, attributes, measurement
// methods) and the list of tables. ReadCatalogue checks every entry; an
// entry with a wrong type, an unknown key or a duplicate number is reported
// and skipped (or loses the offending key), and the rest loads. The format is
// documented in docs/database.md.
#ifndef ANTDB_SRC_CATALOGUE_H
#define ANTDB_SRC_CATALOGUE_H

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DiagnosticSink.h"
#include "FrequencyPair.h"
#include "NamingSystems.h"
#include "TextFile.h"

namespace antdb {

// A measurement method. Lengths in metres (the unit of the host's heights).
struct MethodSpec {
  int id = 0;                    // 0..9, unique per antenna
  std::string title;             // at most 87 bytes
  double horizontalRadius = 0;   // r
  double verticalOffset = 0;     // v
  double slantOffset = 0;        // a
};

struct AntennaSpec {
  int line = 0;                  // catalogue line of the [[antenna]] entry
  std::string databaseName;      // at most 40 bytes, unique
  int number = 0;                // 1..32767, unique
  std::string code;              // empty or 2 bytes, unique
  std::string longName;          // at most 42 bytes; default: databaseName
  std::string displayName;       // attribute 10
  std::string manufacturer;      // attribute 2
  std::optional<std::string> suffix;  // attribute 23; default: the IGS radome
  std::string remark;            // attribute 21
  std::string calibration;       // attribute 20 when no table has one
  bool external = true;          // attribute 22
  std::vector<std::string> aliases;
  std::array<std::string, kSystemCount> systemNames;  // empty: not in it
  std::vector<MethodSpec> methods;   // empty: the implicit vertical method
  int defaultMethod = -1;            // -1: the first method
  int phaseCenterMethod = -1;        // -1: the default method
};

struct TableSpec {
  int line = 0;
  std::string file;              // relative to the database directory
  std::string name;              // at most 20 bytes; empty: the file name
  std::string description;       // at most 83 bytes
  std::optional<bool> absolute;  // the entry flag; default: from the file
  FrequencyPair frequencies;     // default G01/G02
};

struct Catalogue {
  std::string path;
  // gzip-text-limit-mib: what the database's gzip-compressed tables may
  // take decompressed, together, in MiB (1..kMaxGzipTextMiB).
  int gzipTextMiB = kDefaultGzipTextMiB;
  std::vector<TableSpec> tables;
  std::vector<AntennaSpec> antennas;
};

// Reads and checks `path`. Returns false when the file cannot be read or is
// not valid TOML: then nothing of it is usable. Problems with single entries
// are reported and the entry (or key) is dropped.
bool ReadCatalogue(const std::string& path, Catalogue* catalogue, DiagnosticSink& sink);
// The same for a file already in memory (MakeTextFile); the fuzz target reads
// catalogues this way.
bool ReadCatalogue(const TextFile& file, Catalogue* catalogue, DiagnosticSink& sink);

}  // namespace antdb

#endif  // ANTDB_SRC_CATALOGUE_H
