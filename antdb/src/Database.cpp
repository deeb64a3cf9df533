/*
 * Loads a database from a directory or a single table file and answers look-ups of antennas,
 * tables and phase-centre models in it. Load reads the catalogue, loads the table files, then adds
 * antennas in a fixed order: the unknown one, the catalogue's, the tables', and at last the
 * aliases. An antenna is known by its index in antennas_; the name, number and code indexes, the
 * member lists and a table's entryOfAntenna store that index. Models are not built by Load:
 * BuildSlot makes one on first request and keeps the outcome in slots_.
 */
#include "Database.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "Catalogue.h"
#include "DatabaseFolder.h"
#include "fileio/FileIdentity.h"
#include "FieldText.h"
#include "IgsName.h"
#include "fileio/PathText.h"
#include "UnknownAntenna.h"
#include "antdb/Diagnostics.h"

namespace antdb {
namespace fs = std::filesystem;

namespace {

// Looked for in a database directory only; a database opened from a single file runs on the
// default values of Catalogue.
constexpr const char* kCatalogueFile = "antennas.toml";

// One table to be made, before its file is read. `spec` points into the tables of the Catalogue
// given to AddTables, so that catalogue must outlive the sources.
struct TableSource {
  fs::path path;
  const TableSpec* spec;  // null for a file the catalogue does not list
};

// `wanted` made unique among `used` by a "~N" ending, within 20 bytes.
std::string UniqueTableName(const std::string& wanted, const std::set<std::string>& used) {
  if (used.count(wanted) == 0) return wanted;
  // The wanted text gives up as many bytes as the ending takes, two for "~2" and three for "~10",
  // so the whole still fits. Each number gives a different name and `used` is finite, so the loop
  // ends.
  for (int n = 2;; ++n) {
    const std::string ending = "~" + std::to_string(n);
    const std::string name =
        FitField(wanted, kCurrentTableNameMax + 1 - static_cast<int>(ending.size())) + ending;
    if (used.count(name) == 0) return name;
  }
}

}  // namespace

// A null or empty path means the default directory. Returns null, after reporting why, when the
// path is unusable, the catalogue cannot be read, or nothing useful was loaded; an unusable table
// file alone is only reported and skipped.
std::unique_ptr<Database> Database::Load(const char* path, DiagnosticSink& sink) {
  const std::string root = (path != nullptr && path[0] != '\0') ? std::string(path) : DefaultDatabaseDirectory();
  if (root.empty()) {
    sink.Error("", 0, "the default database cannot be found: the library's own location is unknown");
    return nullptr;
  }
  // The overload with an error code does not throw: a missing path comes back as a status that is
  // neither directory nor regular file, and is reported below. Links are followed.
  std::error_code error;
  const fs::file_status status = fs::status(fileio::PathOfText(root), error);
  const bool isDirectory = fs::is_directory(status);
  if (!isDirectory && !fs::is_regular_file(status)) {
    sink.Error(root, 0, fs::exists(status) ? "not a directory or a regular file (a FIFO, device or socket)"
                                            : "no such directory or file");
    return nullptr;
  }

  // Owned from the start, so each early return below also frees the half-filled database.
  std::unique_ptr<Database> db(new Database);
  Catalogue catalogue;
  if (isDirectory) {
    const fs::path cataloguePath = fileio::PathOfText(root) / kCatalogueFile;
    // symlink_status does not follow the link, so a dangling link still counts as present, while
    // `target` tells what it leads to. If nothing has the name, both branches are passed over and
    // the catalogue stays empty, which is no error.
    const bool named = fs::exists(fs::symlink_status(cataloguePath, error));
    const fs::file_status target = fs::status(cataloguePath, error);
    if (named && !fs::is_regular_file(target)) {
      // Something else of the catalogue's name (a directory, a FIFO, a
      // dangling link) is no catalogue: it is reported, never opened, and
      // the tables still open.
      sink.Error(fileio::TextOfPath(cataloguePath), 0,
                  std::string(fs::is_directory(target) ? "a directory" : "not a regular file") +
                      ", not a catalogue; the database opens without one");
    } else if (named && !ReadCatalogue(fileio::TextOfPath(cataloguePath), &catalogue, sink)) {
      // A regular file that cannot be read or parsed stops the opening, unlike the case above,
      // where the tables open without a catalogue.
      sink.Error(fileio::TextOfPath(cataloguePath), 0, "the catalogue is unusable; the database is not opened");
      return nullptr;
    }
  }
  // Tables come before antennas: the count below and AddTableAntennas both need the entries of the
  // loaded files.
  db->AddTables(root, isDirectory, catalogue, sink);
  // Every antenna at most once: the unknown one, the catalogue's, one per
  // entry of each table file.
  size_t most = 1 + catalogue.antennas.size();
  // A file behind several tables counts once, as its second table finds the antennas that the
  // first one added. With 10 catalogue antennas and one file of 200 entries used by two tables,
  // the bound is 1 + 10 + 200 = 211.
  std::set<const PhaseTable*> files;
  for (const Table& table : db->tables_) {
    if (files.insert(table.source.get()).second) most += table.source->Entries().size();
  }
  db->antennas_.reserve(most);
  // As many names by database name, and (a table's antennas are RINEX
  // names) by RINEX name, and as many members of the RINEX and the null
  // naming systems: the indexes and lists reach their size at once.
  db->byDatabaseName_.Reserve(most);
  db->bySystemName_[kRinex].Reserve(most);
  db->members_[kRinex].reserve(most);
  db->members_[kAllSystems].reserve(most);
  // The order of these four calls matters. The unknown antenna must get index 0, which AddAliases
  // skips and the size checks count on. The catalogue's antennas must exist before the tables'
  // entries are matched, or an entry would get a second antenna instead of joining the
  // catalogue's. Aliases need the full list.
  db->AddUnknownAntenna();
  db->AddCatalogueAntennas(catalogue);
  db->AddTableAntennas();
  db->AddAliases(catalogue.path, sink);
  // A size of 1 means that only the unknown antenna is there. A directory with a loaded table but
  // no further antenna passes this check; a single file in that state is refused by the next one.
  if (db->tables_.empty() && db->antennas_.size() == 1) {
    sink.Error(root, 0, "nothing usable: no table could be loaded and the catalogue names no antenna");
    return nullptr;
  }
  if (!isDirectory && db->antennas_.size() == 1) {
    sink.Error(root, 0, "nothing usable: the table holds no receiver type-mean calibration");
    return nullptr;
  }
  // One slot for each entry of each table, even where tables share a file, because their frequency
  // pairs, and so their models, can differ. BuildSlot indexes slots_ without a check and relies on
  // these sizes.
  db->slots_.resize(db->tables_.size());
  for (size_t t = 0; t < db->tables_.size(); ++t) {
    db->slots_[t].resize(db->tables_[t].source->Entries().size());
  }
  // The lists were reserved for the upper bound; entries that joined an existing antenna leave
  // some of that room unused.
  for (std::vector<int>& members : db->members_) members.shrink_to_fit();
  // A database with catalogue antennas but no table is valid and has no table selected here.
  if (!db->tables_.empty()) db->SelectTable(0);
  // Models are built after Load has returned, and their problems are reported through
  // diagnostics_.
  db->diagnostics_ = sink;
  return db;
}

// Carries its name in every naming system and has number 0, which lies outside the catalogue's
// range of 1..32767.
void Database::AddUnknownAntenna() {
  AntennaDescription unknown;
  unknown.databaseName = kUnknownName;
  for (std::string& name : unknown.systemNames) name = kUnknownName;
  unknown.longName = kUnknownLongName;
  unknown.number = 0;
  unknown.external = true;
  AddAntenna(std::move(unknown));
}

// Returns the new antenna's index.
int Database::AddAntenna(AntennaDescription description) {
  antennas_.emplace_back(std::move(description));
  return IndexLastAntenna();
}

// Enters the antenna at the back of antennas_ into the indexes, so it must run once after each
// append and before the next one. The indexes hold positions, not pointers; they stay right as
// long as antennas are only appended.
int Database::IndexLastAntenna() {
  const int index = static_cast<int>(antennas_.size()) - 1;
  const Antenna& antenna = antennas_.back();
  // Each index keeps the first antenna of a name (names are unique).
  NameKey databaseName;
  databaseName.Assign(antenna.DatabaseName());
  byDatabaseName_.Insert(databaseName, index,
                         [this](int a) { return antennas_[static_cast<size_t>(a)].DatabaseNameField(); });
  const size_t number = static_cast<size_t>(antenna.Number());
  // byNumber_ is a plain array by number with -1 in the gaps. If number 500 comes first, it grows
  // to 501 elements, of which only the last is set. The first antenna of a number keeps it.
  if (number >= byNumber_.size()) byNumber_.resize(number + 1, -1);
  if (byNumber_[number] < 0) byNumber_[number] = index;
  bool added = false;
  if (!antenna.Code().empty()) byCode_.Insert(antenna.Code(), index, &added);
  for (int system = 0; system < kSystemCount; ++system) {
    if (!antenna.InSystem(system)) continue;
    NameKey name;
    name.Assign(antenna.SystemName(system));
    bySystemName_[static_cast<size_t>(system)].Insert(
        name, index, [this, system](int a) { return antennas_[static_cast<size_t>(a)].NameFieldIn(system); });
    members_[static_cast<size_t>(system)].push_back(index);
  }
  // This list takes each antenna, also one that has no name in any naming system.
  members_[kAllSystems].push_back(index);
  return index;
}

void Database::AddTables(const std::string& root, bool isDirectory, const Catalogue& catalogue,
                         DiagnosticSink& sink) {
  // The catalogue's tables in its order, then each table file of the folder
  // that the catalogue does not list with the default pair, for which it
  // gives its default table.
  std::vector<TableSource> sources;
  if (isDirectory) {
    for (const TableSpec& spec : catalogue.tables) {
      const fs::path file = fileio::PathOfText(spec.file);
      // A relative path is taken from the database directory; an absolute one is used as it
      // stands.
      sources.push_back({file.is_absolute() ? file : fileio::PathOfText(root) / file, &spec});
    }
    const FolderListing listing = ListDatabaseFolder(fileio::PathOfText(root), kCatalogueFile, sink);
    // The files the catalogue names, by identity: one look-up per file.
    std::set<fileio::FileIdentity> named;
    std::set<fileio::FileIdentity> namedWithDefaultPair;
    for (const TableSource& source : sources) {
      const std::optional<fileio::FileIdentity> identity = fileio::IdentityOf(fileio::TextOfPath(source.path));
      // A file without an identity is still in `sources`; if it cannot be loaded, the loop at the
      // end reports it with its catalogue line.
      if (!identity) continue;
      named.insert(*identity);
      // Only a listing with the default pair stands in for the default table. A file listed just
      // with another pair is added again below with a null spec, and so gives two tables.
      if (source.spec->frequencies == FrequencyPair()) namedWithDefaultPair.insert(*identity);
    }
    auto listed = [&](const fs::path& file, bool defaultPairOnly) {
      const std::optional<fileio::FileIdentity> identity = fileio::IdentityOf(fileio::TextOfPath(file));
      return identity && (defaultPairOnly ? namedWithDefaultPair : named).count(*identity) > 0;
    };
    for (const fs::path& file : listing.tables) {
      if (!listed(file, true)) sources.push_back({file, nullptr});
    }
    // What the catalogue names is read (and reported) as its table.
    for (const FolderListing::Unread& other : listing.unread) {
      if (!listed(other.path, false)) sink.Warning(fileio::TextOfPath(other.path), 0, other.why);
    }
  } else {
    sources.push_back({fileio::PathOfText(root), nullptr});
  }

  // Each file is read once, however many tables it gives: found again by
  // its path, or by its identity under another path. A null table is one
  // that was unusable (and reported).
  std::map<std::string, std::shared_ptr<const PhaseTable>> byPath;
  std::map<fileio::FileIdentity, std::shared_ptr<const PhaseTable>> byIdentity;
  // Widened before the multiplication, so that the byte count is worked out in 64 bits; 3 MiB
  // gives 3145728. The one budget is handed to every load below, which makes the limit hold for
  // the files together.
  const std::uint64_t expandable = static_cast<std::uint64_t>(catalogue.gzipTextMiB) * kBytesPerMiB;
  ExpansionBudget expansion{expandable, expandable};
  // The one file of a database of one table shares it with no other: its
  // identity is not looked up.
  const bool shared = sources.size() > 1;
  // Returns the file's table from either map or reads it. Null results are stored too, so an
  // unusable file is not read and reported again for a second table.
  auto load = [&](const fs::path& path) {
    const auto samePath = byPath.find(fileio::TextOfPath(path));
    if (samePath != byPath.end()) return samePath->second;
    const std::optional<fileio::FileIdentity> identity =
        shared ? fileio::IdentityOf(fileio::TextOfPath(path)) : std::nullopt;
    if (identity) {
      const auto sameFile = byIdentity.find(*identity);
      // Also files the table under this new path, so that the next request for it needs no
      // identity look-up.
      if (sameFile != byIdentity.end()) return byPath[fileio::TextOfPath(path)] = sameFile->second;
    }
    std::shared_ptr<const PhaseTable> table = LoadPhaseTable(fileio::TextOfPath(path), sink, &expansion);
    byPath[fileio::TextOfPath(path)] = table;
    if (identity) byIdentity[*identity] = table;
    return table;
  };

  std::set<std::string> names;
  for (const TableSource& source : sources) {
    const FrequencyPair pair = source.spec ? source.spec->frequencies : FrequencyPair();
    std::shared_ptr<const PhaseTable> loaded = load(source.path);
    if (!loaded) {
      // For a file the catalogue does not list, there is no catalogue line to name, and the report
      // made while loading stands alone.
      if (source.spec != nullptr) {
        sink.Error(catalogue.path, source.spec->line,
                   "table file \"" + source.spec->file + "\" is missing or unusable; table skipped");
      }
      continue;
    }
    Table table;
    const std::string fileName = fileio::TextOfPath(source.path.filename());
    std::string wanted = source.spec && !source.spec->name.empty() ? source.spec->name
                                                                   : FitField(fileName, kCurrentTableNameMax + 1);
    table.name = UniqueTableName(wanted, names);
    const std::string& reportFile = source.spec ? catalogue.path : loaded->Path();
    const int reportLine = source.spec ? source.spec->line : 0;
    if (table.name != wanted) {
      sink.Warning(reportFile, reportLine,
                   "table name \"" + wanted + "\" is taken; this table is named \"" + table.name + "\"");
    }
    names.insert(table.name);
    // Names the pair only if it is not the default, which tells apart the descriptions of two
    // tables made from one file.
    const std::string pairNote = pair == FrequencyPair() ? "" : ", " + pair.Text();
    table.description = source.spec && !source.spec->description.empty()
                            ? source.spec->description
                            : FitField(loaded->FormatName() + " file " + fileName + pairNote, kTableDescriptionSize);
    // Tests whether the optional holds a value, not what the value is: an explicit `false` in the
    // catalogue counts as given and overrides what the file states.
    table.absoluteFromCatalogue = source.spec && source.spec->absolute;
    table.absolute = table.absoluteFromCatalogue ? *source.spec->absolute : loaded->StatesAbsolute();
    table.frequencies = pair;
    // `loaded` is empty from here on. `reportFile` may refer to the PhaseTable's path and stays
    // valid, since the object itself lives on in table.source.
    table.source = std::move(loaded);
    // Needs both `frequencies` and `source` set. The table is kept even with a count of zero; it
    // can be selected but yields no model.
    if (table.CalibratedCount() == 0) {
      sink.Warning(reportFile, reportLine,
                   "table \"" + table.name + "\": no antenna of " + fileName + " has frequency " + pair.first +
                       "; the table holds no phase-centre model");
    }
    tables_.push_back(std::move(table));
  }
}

// Turns each catalogue entry into an antenna, filling in the defaults for what the entry leaves
// out.
void Database::AddCatalogueAntennas(const Catalogue& catalogue) {
  for (const AntennaSpec& spec : catalogue.antennas) {
    AntennaDescription antenna;
    antenna.databaseName = spec.databaseName;
    antenna.systemNames = spec.systemNames;
    antenna.longName = spec.longName.empty() ? FitField(spec.databaseName, kAntennaLongNameSize) : spec.longName;
    antenna.number = spec.number;
    antenna.displayName = spec.displayName;
    antenna.remark = spec.remark;
    antenna.external = spec.external;
    // An empty suffix given in the catalogue is kept; only a missing one is replaced by the radome
    // from the database name.
    antenna.suffix = spec.suffix ? *spec.suffix : RadomeOf(spec.databaseName);
    // The rarer texts are allocated only if at least one is present, so `catalogue` stays null for
    // the other antennas.
    if (!spec.code.empty() || !spec.manufacturer.empty() || !spec.calibration.empty() || !spec.aliases.empty()) {
      antenna.catalogue = std::make_unique<const CatalogueTexts>(
          CatalogueTexts{spec.code, spec.manufacturer, spec.calibration, spec.aliases});
    }
    for (const MethodSpec& m : spec.methods) {
      antenna.methods.push_back(Method{m.id, m.title, m.horizontalRadius, m.verticalOffset, m.slantOffset});
    }
    // Must follow the loop above, since Methods() is read here. Id 0 is a real method, hence the
    // test for >= 0. With methods 3 and 5 and neither default given, the default method is 3, and
    // the phase-centre method, falling back on that result, is 3 as well.
    antenna.defaultMethod = spec.defaultMethod >= 0 ? spec.defaultMethod : antenna.Methods().front().id;
    antenna.phaseCenterMethod = spec.phaseCenterMethod >= 0 ? spec.phaseCenterMethod : antenna.defaultMethod;
    antenna.catalogueLine = spec.line;
    AddAntenna(std::move(antenna));
  }
}

// Links each table's entries to antennas and creates an antenna for an entry that matches none.
// Tables are taken in order, so an antenna added for one table is found again by the next.
void Database::AddTableAntennas() {
  int nextNumber = 1;
  // New numbers start above the highest in use: after a catalogue whose highest number is 120, the
  // first added antenna gets 121. With the unknown antenna alone, they start at 1.
  for (const Antenna& antenna : antennas_) nextNumber = std::max(nextNumber, antenna.Number() + 1);
  // The numbers of the antennas that the tables can add, at most one per
  // entry, follow on: room for them at once.
  size_t entryCount = 0;
  for (const Table& table : tables_) entryCount += table.source->Entries().size();
  byNumber_.reserve(static_cast<size_t>(nextNumber) + entryCount);
  for (size_t t = 0; t < tables_.size(); ++t) {
    Table& table = tables_[t];
    const std::vector<TableEntry>& entries = table.source->Entries();
    // A table's entries have distinct IGS names, and the unknown antenna's
    // name is none: while it is the only antenna, no entry names one.
    const bool allNew = antennas_.size() == 1;
    // The antennas that its entries can name: those so far and one added
    // for each entry at most.
    table.entryOfAntenna.assign(antennas_.size() + entries.size(), -1);
    for (size_t e = 0; e < entries.size(); ++e) {
      const TableEntry& entry = entries[e];
      const std::string_view igsName = entry.IgsName();
      int index = -1;
      // `allNew` was settled before this loop and stays true while the loop itself adds antennas.
      // Otherwise the database name is tried first, then the RINEX name, so an entry can join a
      // catalogue antenna whose database name is different.
      if (!allNew) {
        NameKey key;
        key.Assign(igsName);
        index = WithDatabaseName(key);
        if (index < 0) index = WithSystemName(kRinex, key);
      }
      if (index < 0) {
        antennas_.emplace_back(igsName, nextNumber++, FittedPart(table.source->Description(e), kAttrRemarkSize));
        index = IndexLastAntenna();
      }
      // Two entries can reach the same antenna, one by its database name and one by its RINEX
      // name; the first in the file wins.
      int& entryOf = table.entryOfAntenna[static_cast<size_t>(index)];
      if (entryOf < 0) entryOf = static_cast<int>(e);
    }
    // Cut to the last antenna it names (a table over a file read before
    // names old antennas only).
    std::vector<int>& entryOf = table.entryOfAntenna;
    while (!entryOf.empty() && entryOf.back() < 0) entryOf.pop_back();
    // If the last antenna named has index 7, eight elements remain. Indexes past the end therefore
    // belong to antennas without an entry in this table.
    entryOf.shrink_to_fit();
  }
}

// Goes over the aliases up to three times: to count them for the reservation, to add their forms,
// and, only if the index says that exact text decides, to add the exact texts and report clashes.
void Database::AddAliases(const std::string& cataloguePath, DiagnosticSink& sink) {
  auto takesRinexName = [](std::string_view rinex) { return !rinex.empty() && rinex.size() <= 20; };
  // Every alias with its antenna, in one order: the RINEX name, then the
  // catalogue's aliases, antenna by antenna.
  auto eachAlias = [&](auto take) {
    // Starts at 1 to leave out the unknown antenna, whose name is no alias.
    for (int index = 1; index < AntennaCount(); ++index) {
      const Antenna& antenna = antennas_[static_cast<size_t>(index)];
      const std::string_view rinex = antenna.SystemName(kRinex);
      if (takesRinexName(rinex)) take(rinex, index);
      for (const std::string& alias : antenna.Aliases()) take(alias, index);
    }
  };
  size_t count = 0;
  eachAlias([&](std::string_view, int) { ++count; });
  aliases_.Reserve(count);
  eachAlias([&](std::string_view alias, int index) { aliases_.AddForm(alias, index); });
  if (!aliases_.ExactTextDecides()) return;
  eachAlias([&](std::string_view alias, int index) {
    // A result of 0 or more is the index of another antenna that has the same alias; a negative
    // one means no clash.
    const int other = aliases_.AddExact(alias, index);
    if (other < 0) return;
    const Antenna& a = antennas_[static_cast<size_t>(index)];
    const Antenna& b = antennas_[static_cast<size_t>(other)];
    sink.Error(cataloguePath, a.CatalogueLine() ? a.CatalogueLine() : b.CatalogueLine(),
                "alias \"" + std::string(alias) + "\" belongs to both \"" + std::string(b.DatabaseName()) + "\" and \"" +
                    std::string(a.DatabaseName()) + "\"; it resolves to neither");
  });
}

// For kAllSystems the systems are tried in order and the first match wins; the database name is
// not tried there. For a single system, the database name is a second way in, accepted only if the
// antenna found belongs to that system.
int Database::FindOthers(int system, const NameKey& name) const {
  if (system == kAllSystems) {
    for (int other = 0; other < kSystemCount; ++other) {
      if (const int found = WithSystemName(other, name); found >= 0) return found;
    }
    return -1;
  }
  if (system < 0 || system >= kSystemCount) return -1;
  if (const int found = WithSystemName(system, name); found >= 0) return found;
  if (const int found = WithDatabaseName(name); found >= 0) {
    if (antennas_[static_cast<size_t>(found)].InSystem(system)) return found;
  }
  return -1;
}

// Gives -1 past the end, so a caller can count up from position 0 until it gets -1. kAllSystems is
// itself a valid list, hence `>` and not `>=` in the check.
int Database::Enumerate(int system, int position) const {
  if (system < 0 || system > kAllSystems || position < 0) return -1;
  const std::vector<int>& members = members_[static_cast<size_t>(system)];
  return static_cast<size_t>(position) < members.size() ? members[static_cast<size_t>(position)] : -1;
}

// Numbers in a gap of byNumber_ give -1, just like those out of range.
int Database::ByNumber(int number) const {
  return number >= 0 && static_cast<size_t>(number) < byNumber_.size() ? byNumber_[static_cast<size_t>(number)] : -1;
}

int Database::ByCode(std::string_view code) const {
  return byCode_.Find(code);
}

// The number finds the antenna and the name must confirm it. A record whose number now belongs to
// an antenna of another name gives -1, not the wrong antenna.
int Database::ByRecord(const AntennaRecord& record) const {
  const int index = ByNumber(record.number);
  if (index < 0) return -1;
  NameKey name;
  if (!name.AssignField(record.name)) return -1;
  return antennas_[static_cast<size_t>(index)].HasName(name) ? index : -1;
}

// Sets current_ and its text copy currentField_ together; they must stay in step. An index out of
// range changes neither.
bool Database::SelectTable(int index) {
  if (index < 0 || index >= TableCount()) return false;
  current_ = index;
  CopyField(currentField_, tables_[static_cast<size_t>(index)].name, kCurrentTableNameMax + 1);
  return true;
}

// Steps a cursor kept in the database, so successive calls walk the tables once; after the last
// one, each call returns null and the cursor stays put.
const Database::Table* Database::NextListedTable() {
  if (listPosition_ >= TableCount()) return nullptr;
  return &tables_[static_cast<size_t>(listPosition_++)];
}

// The entry belongs to the table's loaded file. Null covers both a bad table index and an antenna
// without an entry.
const TableEntry* Database::EntryIn(int table, int antenna) const {
  if (table < 0 || table >= TableCount()) return nullptr;
  const Table& t = tables_[static_cast<size_t>(table)];
  const int entry = t.EntryOf(antenna);
  return entry < 0 ? nullptr : &t.source->Entries()[static_cast<size_t>(entry)];
}

std::string_view Database::CalibrationIn(int table, int antenna) const {
  if (table < 0 || table >= TableCount()) return {};
  const Table& t = tables_[static_cast<size_t>(table)];
  const int entry = t.EntryOf(antenna);
  return entry < 0 ? std::string_view() : t.source->Calibration(static_cast<size_t>(entry));
}

// The first call for an entry builds its model, later calls return the same object. The database
// keeps ownership through the slot.
const PhaseModel* Database::ModelIn(int table, int antenna) const {
  if (table < 0 || table >= TableCount()) return nullptr;
  const Table& t = tables_[static_cast<size_t>(table)];
  const int entry = t.EntryOf(antenna);
  if (entry < 0) return nullptr;
  return BuildSlot(table, static_cast<size_t>(entry));
}

// Counts by the pair's first frequency alone, the same condition that BuildEntryModel tests first;
// a count of zero thus means that no model can be built for the table's pair.
int Database::Table::CalibratedCount() const {
  const std::vector<TableEntry>& entries = source->Entries();
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const TableEntry& entry) {
    return entry.HasFrequency(frequencies.first);
  }));
}

namespace {

// The model of entry `entry` of table `t`'s file for `pair`, named after the
// table and its frequencies. An entry without the pair's first frequency has
// no model there; that is no fault of the file, so nothing is reported.
bool BuildEntryModel(const Database::Table& t, size_t entry, const FrequencyPair& pair, PhaseModel* model,
                     DiagnosticSink& sink) {
  // The frequency is tested first so that BuildModel, which may report to the sink, is not called
  // for an entry that merely lacks it.
  if (!t.source->Entries()[entry].HasFrequency(pair.first) || !t.source->BuildModel(entry, pair, model, sink)) {
    return false;
  }
  model->table = t.name;
  model->first.code = pair.first;
  // A model can lack the second frequency; its code is then left unset.
  if (model->hasSecond) model->second.code = pair.second;
  return true;
}

}  // namespace

// Const for its callers, yet it fills slots_, so concurrent calls on one database need outside
// locking. It checks no range: the callers must pass a valid table and entry.
const PhaseModel* Database::BuildSlot(int table, size_t entry) const {
  ModelSlot& slot = slots_[static_cast<size_t>(table)][entry];
  if (slot.state == ModelSlot::kUnbuilt) {
    const Table& t = tables_[static_cast<size_t>(table)];
    auto model = std::make_unique<PhaseModel>();
    if (BuildEntryModel(t, entry, t.frequencies, model.get(), diagnostics_)) {
      slot.model = std::move(model);
      slot.state = ModelSlot::kBuilt;
    } else {
      // The failure is remembered, so the entry is not built, and its problem not reported, a
      // second time.
      slot.state = ModelSlot::kFailed;
    }
  }
  return slot.state == ModelSlot::kBuilt ? slot.model.get() : nullptr;
}

// Builds for a pair of the caller's choice, bypassing the slots: the result is not kept, and each
// call builds, and reports, anew.
bool Database::BuildModelOf(int table, int antenna, const FrequencyPair& pair, PhaseModel* model) const {
  if (table < 0 || table >= TableCount()) return false;
  const Table& t = tables_[static_cast<size_t>(table)];
  const int entry = t.EntryOf(antenna);
  // Built in a local first, so that `*model` is unchanged when false is returned.
  PhaseModel built;
  if (entry < 0 || !BuildEntryModel(t, static_cast<size_t>(entry), pair, &built, diagnostics_)) return false;
  *model = std::move(built);
  return true;
}

// Fills the slots ahead of use. Results are ignored, as a failed entry is marked in its slot and
// later gives null from ModelIn.
void Database::BuildAllModels() const {
  for (size_t t = 0; t < tables_.size(); ++t) {
    for (size_t e = 0; e < slots_[t].size(); ++e) BuildSlot(static_cast<int>(t), e);
  }
}

}  // namespace antdb
