/*
 * Reads a TOML antenna catalogue into lists of table and antenna specs. ReadCatalogue parses the
 * text, then hands the "table" and "antenna" arrays to a CatalogueReader, which checks each entry
 * and appends the usable ones in file order. Problems go to the sink with the line they stand on,
 * and cost as little as possible: a field, a method or an entry. Only a file that cannot be read
 * or is not valid TOML makes the result false, so a true result can still come with errors and
 * fewer entries.
 */
#include "Catalogue.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <toml++/toml.h>

#include "FieldText.h"
#include "FixedColumns.h"
#include "TextFile.h"
#include "UnknownAntenna.h"
#include "pcvlib/PcvRecords.h"

namespace antdb {
namespace {

constexpr int kMaxCatalogueNumber = 32767;  // attribute 7 is a 16-bit integer

int LineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// The article is part of each text because callers put it straight after "must be ..., not".
const char* TypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a floating-point number";
    case toml::node_type::boolean: return "a boolean";
    default: return "a date or time";
  }
}

// Reads the entries of one catalogue, reporting with the catalogue's path.
class CatalogueReader {
 public:
  CatalogueReader(const std::string& path, DiagnosticSink& sink) : path_(path), sink_(sink) {}

  void Error(int line, std::string message) { sink_.Error(path_, line, std::move(message)); }
  void Warning(int line, std::string message) { sink_.Warning(path_, line, std::move(message)); }

  // An unknown key costs only a warning: a misspelt optional key leaves its field at the default
  // and the entry is kept. `where` is a phrase that completes the message.
  void CheckKeys(const toml::table& table, std::initializer_list<const char*> known, const std::string& where) {
    for (auto&& [key, node] : table) {
      bool found = false;
      for (const char* name : known) found = found || key.str() == name;
      if (!found) Warning(LineOf(node), "unknown key \"" + std::string(key.str()) + "\" in " + where + "; ignored");
    }
  }

  // An optional string: false when present with another type (reported).
  bool OptionalString(const toml::table& table, const char* key, std::string* out) {
    // An absent key counts as success and leaves *out untouched, so a caller that reuses its
    // string must clear it first, or it takes the earlier value for this key's.
    const toml::node* node = table.get(key);
    if (node == nullptr) return true;
    if (!node->is_string()) {
      Error(LineOf(*node), std::string("\"") + key + "\" must be a string, not " + TypeName(*node));
      return false;
    }
    *out = node->as_string()->get();
    return true;
  }

  // `text` cut to a field of `fieldSize` bytes, reporting a cut.
  std::string Fit(const toml::table& table, const char* key, const std::string& text, int fieldSize) {
    // fieldSize includes the terminating NUL, so at most fieldSize - 1 bytes of text remain. The
    // checks below only choose the warning; the cut text is returned in each case.
    std::string fitted = FitField(text, fieldSize);
    // Without a NUL, find gives npos, the largest value, and the test fails. With fieldSize 20 a
    // NUL at index 18 is reported here; one at index 19 lies past the cut and is left to the
    // checks below.
    if (text.find('\0') < static_cast<std::size_t>(fieldSize - 1)) {
      // A record's text field ends at its first NUL: what follows is lost.
      const toml::node* node = table.get(key);
      Warning(node ? LineOf(*node) : 0, std::string("\"") + key + "\" holds a NUL byte (\\u0000); cut before it to \"" +
                                           fitted + "\"");
    } else if (fitted != TrimRight(text)) {
      const toml::node* node = table.get(key);
      Warning(node ? LineOf(*node) : 0, std::string("\"") + key + "\" is longer than " +
                                           std::to_string(fieldSize - 1) + " bytes; cut to \"" + fitted + "\"");
    } else if (fitted != text) {
      const toml::node* node = table.get(key);
      Warning(node ? LineOf(*node) : 0, std::string("\"") + key + "\" ends in blanks; they are removed");
    }
    return fitted;
  }

  // Success with *out still empty means that the key is absent, so callers test both the result
  // and the optional. Both bounds are allowed values.
  bool OptionalInteger(const toml::table& table, const char* key, int low, int high, std::optional<int>* out) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return true;
    if (!node->is_integer()) {
      Error(LineOf(*node), std::string("\"") + key + "\" must be an integer, not " + TypeName(*node));
      return false;
    }
    // Compared with the range in 64 bits, before the cast to int: a huge TOML integer is reported
    // instead of wrapping into a valid number.
    const int64_t value = node->as_integer()->get();
    if (value < low || value > high) {
      Error(LineOf(*node), std::string("\"") + key + "\" = " + std::to_string(value) + " is outside " +
                                std::to_string(low) + ".." + std::to_string(high));
      return false;
    }
    *out = static_cast<int>(value);
    return true;
  }

  // Takes integers as well as floating-point values, since TOML gives 2 and 2.0 different types.
  // An absent key leaves *out at the caller's default.
  bool OptionalLength(const toml::table& table, const char* key, double* out) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return true;
    double value = 0.0;
    if (node->is_integer()) {
      value = static_cast<double>(node->as_integer()->get());
    } else if (node->is_floating_point()) {
      value = node->as_floating_point()->get();
    } else {
      Error(LineOf(*node), std::string("\"") + key + "\" must be a number (metres), not " + TypeName(*node));
      return false;
    }
    // TOML can spell inf and nan, and a NaN would pass the size comparison, hence the isfinite
    // test. The bound is exclusive and holds for both signs: -999.9 passes, 1000 and -1000 do not.
    if (!std::isfinite(value) || std::fabs(value) >= 1000.0) {
      Error(LineOf(*node), std::string("\"") + key + "\" must be a finite length below 1000 m");
      return false;
    }
    *out = value;
    return true;
  }

  // The optional keeps an absent key apart from an explicit false.
  bool OptionalBool(const toml::table& table, const char* key, std::optional<bool>* out) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return true;
    if (!node->is_boolean()) {
      Error(LineOf(*node), std::string("\"") + key + "\" must be true or false, not " + TypeName(*node));
      return false;
    }
    *out = node->as_boolean()->get();
    return true;
  }

  void ReadTables(const toml::node& node, Catalogue* catalogue);
  void ReadAntennas(const toml::node& node, Catalogue* catalogue);

 private:
  bool ReadTable(const toml::table& table, TableSpec* spec);
  bool ReadFrequencies(const toml::node& node, FrequencyPair* pair);
  bool ReadAntenna(const toml::table& table, AntennaSpec* spec);
  bool ReadMethods(const toml::node& node, AntennaSpec* spec);
  void ReadNames(const toml::node& node, AntennaSpec* spec);
  void ReadAliases(const toml::node& node, AntennaSpec* spec);

  // Held by reference, so the string must outlive the reader. ReadCatalogue passes the catalogue's
  // own path, which it sets before it makes the reader.
  const std::string& path_;
  DiagnosticSink& sink_;
};

// Only a missing file name or an unusable frequency list drops the entry; a wrong name,
// description or absolute flag is reported and leaves its field as it was. The caller must have
// set spec->line, which the errors cite.
bool CatalogueReader::ReadTable(const toml::table& table, TableSpec* spec) {
  CheckKeys(table, {"file", "name", "description", "absolute", "frequencies"}, "a [[table]] entry");
  const toml::node* file = table.get("file");
  if (file == nullptr || !file->is_string() || file->as_string()->get().empty()) {
    Error(spec->line, "a [[table]] entry needs \"file\", a non-empty string; entry skipped");
    return false;
  }
  spec->file = file->as_string()->get();
  std::string text;
  // Fit takes a field size that counts the terminator, hence the + 1 on a limit that counts
  // characters only.
  if (OptionalString(table, "name", &text)) spec->name = Fit(table, "name", text, kCurrentTableNameMax + 1);
  text.clear();
  if (OptionalString(table, "description", &text)) {
    spec->description = Fit(table, "description", text, kTableDescriptionSize);
  }
  // The result is not needed: a value of the wrong type is already reported, and spec->absolute
  // then stays unchanged.
  OptionalBool(table, "absolute", &spec->absolute);
  if (const toml::node* frequencies = table.get("frequencies")) {
    // A table under another name with the default frequencies would give
    // wrong corrections: an unusable list drops the entry.
    if (!ReadFrequencies(*frequencies, &spec->frequencies)) {
      // ReadFrequencies has reported the cause; this second error names the table that is lost by
      // it.
      Error(LineOf(*frequencies), "table \"" + spec->file + "\" skipped");
      return false;
    }
  }
  return true;
}

// Collects the codes in a local list and writes *pair only when all of them have passed, so a
// failure leaves the pair as it was.
bool CatalogueReader::ReadFrequencies(const toml::node& node, FrequencyPair* pair) {
  const toml::array* array = node.as_array();
  if (array == nullptr || array->empty() || array->size() > 2) {
    Error(LineOf(node), "\"frequencies\" must be an array of one or two frequency codes, such as [\"E01\", \"E05\"]");
    return false;
  }
  std::vector<std::string> codes;
  for (const toml::node& element : *array) {
    if (!element.is_string() || !IsSystemCode(element.as_string()->get())) {
      Error(LineOf(element), "a frequency must be an ANTEX frequency code (a system letter G R E C J S I and two "
                             "digits, such as \"R01\")");
      return false;
    }
    codes.push_back(element.as_string()->get());
  }
  if (codes.size() == 2 && codes[0] == codes[1]) {
    Error(LineOf(node), "\"frequencies\" names " + codes[0] + " twice");
    return false;
  }
  pair->first = codes[0];
  // With one code the second must be emptied explicitly, or the pair would keep whatever it held
  // before: ["E01"] gives E01 and an empty second code.
  pair->second = codes.size() == 2 ? codes[1] : std::string();
  return true;
}

// A faulty entry is skipped and the loop goes on, so one mistake does not cost the tables after
// it.
void CatalogueReader::ReadTables(const toml::node& node, Catalogue* catalogue) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    Error(LineOf(node), "\"table\" must be an array of tables ([[table]]); ignored");
    return;
  }
  for (const toml::node& element : *array) {
    const toml::table* table = element.as_table();
    if (table == nullptr) {
      Error(LineOf(element), std::string("a table entry must be a table, not ") + TypeName(element));
      continue;
    }
    TableSpec spec;
    // Set before ReadTable, whose errors refer to this line.
    spec.line = LineOf(element);
    if (ReadTable(*table, &spec)) catalogue->tables.push_back(std::move(spec));
  }
}

// Drops a faulty method and keeps the others; false means only that the node is no array at all.
// Methods are appended in file order.
bool CatalogueReader::ReadMethods(const toml::node& node, AntennaSpec* spec) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    Error(LineOf(node), "\"method\" must be an array of tables ([[antenna.method]])");
    return false;
  }
  std::set<int> ids;
  for (const toml::node& element : *array) {
    const toml::table* table = element.as_table();
    if (table == nullptr) {
      Error(LineOf(element), std::string("a method must be a table, not ") + TypeName(element));
      continue;
    }
    CheckKeys(*table, {"id", "title", "horizontal-radius", "vertical-offset", "slant-offset"}, "a method");
    MethodSpec method;
    std::optional<int> id;
    const int line = LineOf(element);
    // Tested apart because OptionalInteger accepts an absent key: without this check *id below
    // would read an empty optional.
    if (table->get("id") == nullptr) {
      Error(line, "a method needs \"id\" (0..9); method skipped");
      continue;
    }
    if (!OptionalInteger(*table, "id", 0, 9, &id)) continue;
    method.id = *id;
    // The id is taken here, before title and lengths are checked. A method dropped further down
    // therefore still holds its id, and a later one with the same id is reported as a repeat.
    if (!ids.insert(method.id).second) {
      Error(line, "method id " + std::to_string(method.id) + " appears twice; the second is skipped");
      continue;
    }
    std::string title;
    // The empty test also catches an absent title, for which OptionalString returns true without
    // writing.
    if (!OptionalString(*table, "title", &title) || title.empty()) {
      Error(line, "method " + std::to_string(method.id) + " needs a non-empty \"title\"; method skipped");
      continue;
    }
    method.title = Fit(*table, "title", title, kMethodTitleSize);
    // Evaluation stops at the first bad length, so one method gets at most one report from
    // OptionalLength, followed by the one below that says the method is lost.
    if (!OptionalLength(*table, "horizontal-radius", &method.horizontalRadius) ||
        !OptionalLength(*table, "vertical-offset", &method.verticalOffset) ||
        !OptionalLength(*table, "slant-offset", &method.slantOffset)) {
      Error(line, "method " + std::to_string(method.id) + " skipped");
      continue;
    }
    spec->methods.push_back(std::move(method));
  }
  return true;
}

// Each system's name stands alone: a bad one is reported and ignored while the others are still
// read.
void CatalogueReader::ReadNames(const toml::node& node, AntennaSpec* spec) {
  const toml::table* table = node.as_table();
  if (table == nullptr) {
    Error(LineOf(node), std::string("\"names\" must be a table, not ") + TypeName(node));
    return;
  }
  CheckKeys(*table, {kSystemNames[kSurvey], kSystemNames[kRinex], kSystemNames[kVelloran]}, "\"names\"");
  for (int system = 0; system < kSystemCount; ++system) {
    // Declared inside the loop so that a system without a key starts from an empty text and does
    // not inherit the previous system's name.
    std::string text;
    if (!OptionalString(*table, kSystemNames[system], &text)) continue;
    text = Fit(*table, kSystemNames[system], text, kAntennaNameSize);
    // Covers both an absent key and a name of which the cut leaves nothing. Past this point the
    // key is known to exist, so the dereference in the error below is valid.
    if (text.empty()) continue;
    if (IsUnknownAntennaName(text)) {
      Error(LineOf(*table->get(kSystemNames[system])), std::string("\"") + kUnknownName + "\" is reserved; name ignored");
      continue;
    }
    spec->systemNames[static_cast<size_t>(system)] = text;
  }
}

// Aliases are stored exactly as written, surrounding blanks included; trimming serves only to
// detect an empty one.
void CatalogueReader::ReadAliases(const toml::node& node, AntennaSpec* spec) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    Error(LineOf(node), std::string("\"aliases\" must be an array of strings, not ") + TypeName(node));
    return;
  }
  for (const toml::node& element : *array) {
    if (!element.is_string()) {
      Error(LineOf(element), std::string("an alias must be a string, not ") + TypeName(element));
      continue;
    }
    const std::string& alias = element.as_string()->get();
    if (Trim(alias).empty()) {
      Warning(LineOf(element), "an empty alias is ignored");
    } else if (alias.size() > 20) {
      // Refused instead of cut as names are, since a shortened alias would be a different name.
      // The limit counts bytes, so accented letters in UTF-8 use up more than one.
      Error(LineOf(element), "alias \"" + alias + "\" is longer than 20 bytes and can never match; ignored");
    } else {
      spec->aliases.push_back(alias);
    }
  }
}

// Name and number are mandatory and come first, since a failure there drops the entry. Later
// problems cost only the field concerned. The methods have to be read before the two keys that
// refer to them by id.
bool CatalogueReader::ReadAntenna(const toml::table& table, AntennaSpec* spec) {
  CheckKeys(table,
            {"name", "number", "code", "long-name", "display-name", "manufacturer", "suffix", "remark",
             "calibration", "external", "aliases", "names", "default-method", "phase-center-method", "method"},
            "an [[antenna]] entry");
  // A name of the wrong type or made of blanks is not copied, so it ends in the same error as a
  // missing one.
  const toml::node* name = table.get("name");
  if (name != nullptr && name->is_string() && !Trim(name->as_string()->get()).empty()) {
    spec->databaseName = Fit(table, "name", name->as_string()->get(), kAntennaNameSize);
  }
  // Empty after the cut too: a name whose first 40 bytes are blanks is none.
  if (spec->databaseName.empty()) {
    Error(spec->line, "an [[antenna]] entry needs \"name\", a non-empty string; entry skipped");
    return false;
  }
  if (IsUnknownAntennaName(spec->databaseName)) {
    Error(spec->line, std::string("\"") + kUnknownName + "\" is the built-in unknown antenna; entry skipped");
    return false;
  }
  std::optional<int> number;
  // OptionalInteger would let an absent number pass; with this check and the next one behind it,
  // *number is certain to hold a value.
  if (table.get("number") == nullptr) {
    Error(spec->line, "antenna \"" + spec->databaseName + "\" needs \"number\"; entry skipped");
    return false;
  }
  if (!OptionalInteger(table, "number", 1, kMaxCatalogueNumber, &number)) {
    Error(spec->line, "antenna \"" + spec->databaseName + "\" skipped");
    return false;
  }
  spec->number = *number;

  std::string text;
  if (OptionalString(table, "code", &text) && !text.empty()) {
    // The length is in bytes: a single two-byte UTF-8 character passes, while two such characters
    // make four bytes and are ignored. A code is never cut to fit.
    if (text.size() != 2) {
      Error(LineOf(*table.get("code")), "\"code\" must be two characters (bytes); \"" + text + "\" ignored");
    } else {
      spec->code = text;
    }
  }
  // Ties a key to the spec field it fills and to the size of that field, so that one loop handles
  // the plain texts.
  struct TextKey {
    const char* key;
    std::string* out;
    int fieldSize;
  };
  const TextKey texts[] = {
      {"long-name", &spec->longName, kAntennaLongNameSize}, {"display-name", &spec->displayName, kAttrTextSize},
      {"manufacturer", &spec->manufacturer, kAttrTextSize}, {"remark", &spec->remark, kAttrRemarkSize},
      {"calibration", &spec->calibration, kAttrTextSize},
  };
  for (const TextKey& entry : texts) {
    // Needed on each pass: an absent key leaves `text` alone, and the previous key's value would
    // otherwise land in this field.
    text.clear();
    if (OptionalString(table, entry.key, &text)) *entry.out = Fit(table, entry.key, text, entry.fieldSize);
  }
  text.clear();
  // Kept out of the loop above, which writes its fields even when the key is absent. Here the
  // field is written only if the key is present, so an empty suffix that was given counts as a
  // setting.
  if (table.get("suffix") != nullptr && OptionalString(table, "suffix", &text)) {
    spec->suffix = Fit(table, "suffix", text, kAttrTextSize);
  }
  std::optional<bool> external;
  // The second test asks whether the key was present, not whether it is true; an explicit false is
  // stored as well.
  if (OptionalBool(table, "external", &external) && external) spec->external = *external;
  if (const toml::node* aliases = table.get("aliases")) ReadAliases(*aliases, spec);
  if (const toml::node* names = table.get("names")) ReadNames(*names, spec);
  if (const toml::node* methods = table.get("method")) ReadMethods(*methods, spec);

  // Looks only at the methods that were accepted. For an antenna without any, id 0 is valid and 1
  // to 9 are reported.
  auto hasMethod = [spec](int id) {
    for (const MethodSpec& m : spec->methods) {
      if (m.id == id) return true;
    }
    return spec->methods.empty() && id == 0;  // the implicit vertical method
  };
  std::optional<int> method;
  if (OptionalInteger(table, "default-method", 0, 9, &method) && method) {
    if (hasMethod(*method)) {
      spec->defaultMethod = *method;
    } else {
      Error(LineOf(*table.get("default-method")),
             "\"default-method\" " + std::to_string(*method) + " is not a method of this antenna; ignored");
    }
  }
  // Without the reset an absent phase-center-method would leave the previous key's value in place:
  // default-method 2 alone would also set phaseCenterMethod to 2.
  method.reset();
  if (OptionalInteger(table, "phase-center-method", 0, 9, &method) && method) {
    if (hasMethod(*method)) {
      spec->phaseCenterMethod = *method;
    } else {
      Error(LineOf(*table.get("phase-center-method")),
             "\"phase-center-method\" " + std::to_string(*method) + " is not a method of this antenna; ignored");
    }
  }
  return true;
}

// Enforces uniqueness across entries, the first in file order winning. A repeated name or number
// drops the whole later entry; a repeated code or system name is only blanked in it.
void CatalogueReader::ReadAntennas(const toml::node& node, Catalogue* catalogue) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    Error(LineOf(node), "\"antenna\" must be an array of tables ([[antenna]]); ignored");
    return;
  }
  // These maps lead from a value to the line of the entry that holds it, which the messages about
  // repeats quote.
  std::unordered_map<std::string, int> names;
  std::unordered_map<int, int> numbers;
  std::unordered_map<std::string, int> codes;
  std::array<std::unordered_map<std::string, int>, kSystemCount> systemNames;
  for (const toml::node& element : *array) {
    const toml::table* table = element.as_table();
    if (table == nullptr) {
      Error(LineOf(element), std::string("an antenna entry must be a table, not ") + TypeName(element));
      continue;
    }
    AntennaSpec spec;
    spec.line = LineOf(element);
    if (!ReadAntenna(*table, &spec)) continue;

    // Compares the names as Fit left them, so two long names that differ only beyond the cut count
    // as duplicates. The checks that drop an entry come before the code and system names are
    // registered, so a dropped entry claims none of those.
    if (auto found = names.find(spec.databaseName); found != names.end()) {
      Error(spec.line, "duplicate antenna name \"" + spec.databaseName + "\" (first at line " +
                            std::to_string(found->second) + "); entry skipped");
      continue;
    }
    if (auto found = numbers.find(spec.number); found != numbers.end()) {
      Error(spec.line, "duplicate antenna number " + std::to_string(spec.number) + " (first at line " +
                            std::to_string(found->second) + "); entry skipped");
      continue;
    }
    if (!spec.code.empty()) {
      // On a repeat, emplace changes nothing and returns the element already there, which gives
      // the line of the first holder.
      auto [found, inserted] = codes.emplace(spec.code, spec.line);
      if (!inserted) {
        Error(spec.line, "duplicate code \"" + spec.code + "\" (first at line " + std::to_string(found->second) +
                              "); the code is ignored for \"" + spec.databaseName + "\"");
        spec.code.clear();
      }
    }
    // Names must be unique within one system only; each system has its own map, so two antennas
    // may share a name across different systems.
    for (int system = 0; system < kSystemCount; ++system) {
      std::string& systemName = spec.systemNames[static_cast<size_t>(system)];
      if (systemName.empty()) continue;
      auto [found, inserted] = systemNames[static_cast<size_t>(system)].emplace(systemName, spec.line);
      if (!inserted) {
        Error(spec.line, std::string("duplicate ") + kSystemNames[system] + " name \"" + systemName +
                              "\" (first at line " + std::to_string(found->second) + "); ignored for \"" +
                              spec.databaseName + "\"");
        systemName.clear();
      }
    }
    // Registered only once the entry is sure to be kept. If "B" is dropped because its number is
    // taken, a later "B" with a free number is still accepted.
    names.emplace(spec.databaseName, spec.line);
    numbers.emplace(spec.number, spec.line);
    catalogue->antennas.push_back(std::move(spec));
  }
}

}  // namespace

bool ReadCatalogue(const std::string& path, Catalogue* catalogue, DiagnosticSink& sink) {
  std::unique_ptr<TextFile> file = ReadTextFile(path, sink);
  if (!file) return false;
  return ReadCatalogue(*file, catalogue, sink);
}

// Appends to the lists in *catalogue without clearing them, so a caller that wants only this
// file's entries passes an empty one. After a false result only the path has been set.
bool ReadCatalogue(const TextFile& file, Catalogue* catalogue, DiagnosticSink& sink) {
  const std::string& path = file.Path();
  catalogue->path = path;
  toml::table root;
  try {
    // toml++ reports bad syntax by throwing; the catch turns that into an error at the offending
    // line, and no part of a broken file is used.
    root = toml::parse(file.Content(), path);
  } catch (const toml::parse_error& error) {
    sink.Error(path, static_cast<int>(error.source().begin.line),
                "not valid TOML: " + std::string(error.description()));
    return false;
  }
  CatalogueReader reader(catalogue->path, sink);
  reader.CheckKeys(root, {"table", "antenna", "gzip-text-limit-mib"}, "the catalogue");
  // The limit of decompressed text: the default stays when the key is wrong
  // (reported), as a memory bound that a typing error cannot lift.
  std::optional<int> gzipTextMiB;
  if (reader.OptionalInteger(root, "gzip-text-limit-mib", 1, kMaxGzipTextMiB, &gzipTextMiB) && gzipTextMiB) {
    catalogue->gzipTextMiB = *gzipTextMiB;
  }
  // Either section may be absent, and one of the wrong type is reported and ignored without
  // affecting the other or the result.
  if (const toml::node* tables = root.get("table")) reader.ReadTables(*tables, catalogue);
  if (const toml::node* antennas = root.get("antenna")) reader.ReadAntennas(*antennas, catalogue);
  return true;
}

}  // namespace antdb
