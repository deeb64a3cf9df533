/*
 * Turns the command line into an Invocation in two stages. CLI11 first sorts the words: flags,
 * paths and other plain text go straight into the Invocation, while numbers, frequency codes and
 * the names for --system and --by stay as typed in TypedArguments. Parse then reports words that
 * nothing took, converts the kept text and checks which options go together for the command. Wrong
 * usage leaves as CommandError(kExitUsage), and --help and --version end with an empty result.
 * Several checks read an empty string in TypedArguments as "this option was not given".
 */
#include "host/app/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "antdb/Version.h"
#include "host/app/CommandError.h"
#include "host/app/NearMatches.h"

// The build passes the project's version; the program has no other copy of it.
#ifndef ANTFAC_VERSION
#error "ANTFAC_VERSION must give the program's version"
#endif

namespace app {

namespace {

// Appended after "; " in the messages below, so it starts in lower case and has no full stop.
const char kHelpHint[] = "run `antfac --help` for the commands and options";

const char kExitStatusText[] =
    "Exit status:\n"
    "  0  success\n"
    "  1  not found, or the operation failed (what failed is said on standard error)\n"
    "  2  usage error: the command line is wrong\n"
    "  3  the antenna component did not load or start (for example a --db that does not open)\n"
    "With --json an error is also one JSON document on standard output:\n"
    "  {\"error\": {\"status\": N, \"message\": \"...\"}}";

// What --version prints: the program's version, and the version that the
// database library loaded with it reports (the two differ only when an
// installation mixes releases).
std::string VersionText() {
  return std::string("antfac ") + ANTFAC_VERSION + "\nlibpcvlib " + antdb::Version();
}

// The keys are in lower case because ChooseName lowers the typed word before it looks it up; a key
// with a capital could not be found. The map is built on the first call and shared after that.
const std::map<std::string, int>& NamingSystems() {
  static const std::map<std::string, int> systems = {
      {"none", kNamingNone}, {"survey", kNamingSurvey}, {"rinex", kNamingRinex}, {"velloran", kNamingVelloran}};
  return systems;
}

const std::map<std::string, LookupKind>& LookupKinds() {
  static const std::map<std::string, LookupKind> kinds = {{"alias", LookupKind::kAlias},
                                                          {"name", LookupKind::kName},
                                                          {"number", LookupKind::kNumber},
                                                          {"code", LookupKind::kCode}};
  return kinds;
}

// The keys come out in the map's sorted order, so messages list the choices alphabetically, not as
// the tables above write them: for --by, "alias, code, name, number".
template <typename Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) keys.push_back(entry.first);
  return keys;
}

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// of a non-ASCII word can be where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The result starts with its own "; " or is empty, so callers append it without testing whether a
// near match was found.
std::string DidYouMeanText(const std::string& typed, const std::vector<std::string>& candidates) {
  const std::optional<std::string> meant = DidYouMean(typed, candidates);
  return meant ? "; did you mean \"" + *meant + "\"?" : std::string();
}

// One of the names of `map`, in any case.
template <typename Map>
typename Map::mapped_type ChooseName(const Map& map, const std::string& option,
                                     const std::string& typed) {
  // With "--by Alias" the lookup is for "alias" and succeeds. The error message quotes the word as
  // typed, but the suggestion compares the lowered word, so that capitals do not count as
  // differences.
  const auto found = map.find(Lower(typed));
  if (found != map.end()) return found->second;
  std::string names;
  for (const std::string& key : Keys(map)) names += (names.empty() ? "" : ", ") + key;
  throw CommandError(kExitUsage, option + " \"" + typed + "\" is not one of " + names +
                                     DidYouMeanText(Lower(typed), Keys(map)));
}

// A decimal number that is the whole text, finite.
double ParseNumber(const std::string& what, const std::string& text) {
  // errno is cleared first because strtod sets it on a range error but does not reset it on
  // success; an old ERANGE would refuse a good number.
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // The character list keeps out forms that strtod itself would accept: "inf", "nan", hexadecimal
  // such as "0x10", and leading blanks. "1e3" passes and gives 1000; "12abc" fails here, and "1-2"
  // fails below because strtod stops at the second sign.
  const bool decimal = !text.empty() && text.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (!decimal || errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value)) {
    throw CommandError(kExitUsage, what + " must be a number, not \"" + text + "\"");
  }
  return value;
}

// Reads base 10 only, with an optional sign, so the default method's -1 is accepted. "2.5" is
// refused because strtol stops at the point and *end is not the terminator.
int ParseWholeNumber(const std::string& what, const std::string& text) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The empty text needs its own test, since for it *end is already the terminator. The INT_MIN
  // and INT_MAX bounds matter where long is wider than int: there 3000000000 parses without an
  // error but would not survive the cast.
  if (text.empty() || errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) {
    throw CommandError(kExitUsage, what + " must be a whole number, not \"" + text + "\"");
  }
  return static_cast<int>(value);
}

// An antenna argument, with --by and --suffix taken from the global options.
CLI::Option* DeclareAntenna(CLI::App& command, Invocation& invocation) {
  return command
      .add_option("ANTENNA", invocation.antenna, "the antenna type: an alias or RINEX name unless --by says otherwise")
      ->required();
}

// --frequencies of the commands that compute or show a calibration.
void DeclareFrequencies(CLI::App& command, TypedArguments& typed) {
  command
      .add_option("--frequencies", typed.frequencies,
                  "the frequencies to use, by their ANTEX codes (G01,G02 R01,R02 E01,E05 C02,C07 ...; one or "
                  "two); default: the table's own pair")
      ->type_name("F1,F2");
}

// A GNSS system letter of ANTEX and two digits: G01, R02, E05, C07.
bool IsFrequencyCode(const std::string& code) {
  // The length is tested first, so the three index reads stay inside the text. Only capital system
  // letters match; ParseFrequencies raises the case before it calls this.
  return code.size() == 3 && std::string("GRECJSI").find(code[0]) != std::string::npos &&
         std::isdigit(static_cast<unsigned char>(code[1])) && std::isdigit(static_cast<unsigned char>(code[2]));
}

// Splits at commas and keeps the typed order, so "g02,G01" gives G02 then G01. Parse calls it only
// for a text that is not empty.
std::vector<std::string> ParseFrequencies(const std::string& text) {
  std::vector<std::string> codes;
  std::string::size_type at = 0;
  for (;;) {
    const std::string::size_type comma = text.find(',', at);
    // When no comma is left, the code is the rest of the text. A trailing comma, as in "G01,",
    // therefore leaves an empty last code, which the check below refuses. Blanks are not trimmed,
    // so "G01, G02" is refused too.
    std::string code = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!IsFrequencyCode(code)) {
      throw CommandError(kExitUsage, "--frequencies \"" + text + "\": \"" + code +
                                         "\" is not an ANTEX frequency code (a system letter G, R, E, C, J, S "
                                         "or I and two digits, such as G01 or E05)");
    }
    codes.push_back(code);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  // Counted after the loop, so a malformed code is reported before a wrong number of codes. The
  // comparison sees raised case, so "G01,g01" counts as the same frequency twice.
  if (codes.size() > 2 || (codes.size() == 2 && codes[0] == codes[1])) {
    throw CommandError(kExitUsage, "--frequencies \"" + text + "\" must name one or two different frequencies");
  }
  return codes;
}

void DeclareHeightCommand(CLI::App& command, Invocation& invocation, TypedArguments& typed) {
  // CLI11 fills positional arguments in the order of their declaration, so ANTENNA must be
  // declared before HEIGHT.
  DeclareAntenna(command, invocation);
  command.add_option("HEIGHT", typed.height, "the measured height, in your unit (0 or more)")
      ->required()
      ->type_name("NUMBER");
  command.add_option("--method", typed.method,
                     "measurement method (required): one of the antenna's method ids (see "
                     "`antfac show`), -1 for its default method, 255 for the phase-centre entry")
      ->type_name("ID");
}

// Binds each option to a field of `invocation` or `typed`, which CLI11 writes during parsing; both
// must outlive `cli`. The general settings come first because later declarations take them over.
void Declare(CLI::App& cli, Invocation& invocation, TypedArguments& typed) {
  cli.description("antfac: the antennas of a GNSS antenna database, through the antenna component");
  cli.footer(kExitStatusText);
  // At most one command; none at all is reported after parsing. Words that
  // no command or option takes are collected and reported by the program.
  cli.require_subcommand(0, 1);
  cli.allow_extras();
  // The same command line on every platform: an argument that begins with
  // "/" is a path (as wine hands Unix paths to a Windows program), never an
  // option, also where CLI11 would read "/x" as one by default (Windows).
  cli.allow_windows_style_options(false);
  // Global options may also follow the command.
  cli.fallthrough();
  // An option given twice takes its last value, as a later word on a
  // command line corrects an earlier one. Commands inherit the default.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  cli.set_version_flag("--version", VersionText(),
                       "print the versions of the program and of its database library, and exit");

  cli.add_option("--db", invocation.database,
                 "antenna database: a directory or one ANTEX or NGS file, possibly gzip-compressed; "
                 "without it the component opens its default database")
      ->type_name("PATH");
  // default_str only sets the default that the help shows. The value in force without the option
  // is the initial one in TypedArguments, so the two must be changed together; the same holds for
  // --by.
  cli.add_option("--system", typed.system, "naming system of lookups and lists")
      ->type_name("none|survey|rinex|velloran")
      ->default_str("none");
  cli.add_option("--table", invocation.table,
                 "pin this phase-centre table: its name, a unique prefix of it, or its index; "
                 "auto (the default) takes, for an antenna the current table lacks, the first "
                 "table that holds it, and says so")
      ->type_name("NAME|INDEX|auto");
  cli.add_flag("--json", invocation.json, "print one JSON document on standard output");
  cli.add_option("--by", typed.by, "how ANTENNA is resolved: alias, name, number, code")
      ->type_name("alias|name|number|code")
      ->default_str("alias");
  cli.add_option("--suffix", invocation.suffix,
                 "resolve ANTENNA by alias, then take the same antenna with this name suffix "
                 "(IGS radome code)")
      ->type_name("SUFFIX");
  cli.add_flag("--radome-fallback", invocation.radomeFallback,
               "when the antenna's radome is missing, take the same model with radome NONE "
               "(said on standard error)");

  // A subcommand copies its parent's settings when it is added: extras, fallthrough, Windows-style
  // options and option defaults. Adding one above those settings would leave it with CLI11's own
  // behaviour. Parse compares the names "slant", "convert" and "pcc" as text, so renaming one here
  // means changing it there.
  CLI::App* show = cli.add_subcommand("show", "names, attributes, methods and calibration of an antenna");
  DeclareAntenna(*show, invocation);
  DeclareFrequencies(*show, typed);

  CLI::App* list = cli.add_subcommand("list", "every antenna of the naming system, one a line");
  list->add_option("--match", invocation.match,
                   "only names that contain PATTERN (ignoring case; * and ? are wildcards)")
      ->type_name("PATTERN");
  list->add_flag("--names", invocation.namesOnly, "print the names alone, one a line");

  CLI::App* slant = cli.add_subcommand("slant", "reduce a slant height to the vertical height");
  DeclareHeightCommand(*slant, invocation, typed);

  CLI::App* convert = cli.add_subcommand(
      "convert", "the height of the antenna reference point (ARP) from a height measured with a method");
  DeclareHeightCommand(*convert, invocation, typed);
  convert->add_flag("--method-record", invocation.methodRecord,
                    "convert from the method's own geometry record");

  CLI::App* pcc = cli.add_subcommand("pcc", "phase-centre corrections of two frequencies, metres");
  // ANTENNA is made optional again for pcc because with --input each line may name its own
  // antenna. CLI11 thus no longer reports it missing; CheckPcc does, when --input is absent.
  DeclareAntenna(*pcc, invocation)->required(false);
  // Elevation, azimuth and step stay as text so that CheckPcc can tell an option that was not
  // given from a value of 0.
  pcc->add_option("--el", typed.elevation, "elevation, degrees above the horizon")->type_name("DEG");
  pcc->add_option("--az", typed.azimuth, "azimuth, degrees clockwise from north (taken modulo 360)")
      ->type_name("DEG");
  pcc->add_flag("--grid", invocation.grid, "a table over the calibration's elevations and the azimuths");
  pcc->add_option("--step", typed.step, "grid step, degrees (0.1 <= step <= 90); default 10")
      ->type_name("DEG");
  pcc->add_option("--input", invocation.input,
                  "read one direction a line from FILE (- for standard input): \"[ANTENNA,]elevation,azimuth\", "
                  "comma- or blank-separated")
      ->type_name("FILE");
  DeclareFrequencies(*pcc, typed);
  pcc->add_flag("--clamp", invocation.clamp,
                "take an elevation outside the calibration at its nearest edge (said on standard error) "
                "instead of refusing it");
  pcc->add_flag("--offset", invocation.offset,
                "also print each frequency's phase-centre offset (north, east, up, mm)");
  pcc->add_flag("--variation", invocation.variation,
                "print the interpolated variation alone instead of the correction");

  cli.add_subcommand("tables", "the phase-centre tables, and which is current");
  cli.add_subcommand("strings", "the texts of the component's string table");

  CLI::App* checkDb = cli.add_subcommand("check-db", "report every problem of a database");
  checkDb->add_option("PATH", invocation.path, "database directory or table file")->required();
  checkDb->add_flag("--strict", invocation.strict, "count warnings as errors in the exit status");

  CLI::App* rinex = cli.add_subcommand(
      "rinex", "the antenna and offsets of a RINEX 2 or 3 observation header (also gzip, CRINEX)");
  rinex->add_option("FILE", invocation.path, "RINEX observation file")->required();
  DeclareFrequencies(*rinex, typed);

  CLI::App* plot = cli.add_subcommand("plot", "draw the phase-centre variations as an SVG file");
  DeclareAntenna(*plot, invocation);
  DeclareFrequencies(*plot, typed);
  plot->add_option("--out", invocation.out, "the SVG file to write (its name ends in .svg)")
      ->required()
      ->type_name("FILE.svg");
}

std::vector<std::string> CommandNames(const CLI::App& cli) {
  std::vector<std::string> names;
  // With a filter, get_subcommands returns the declared commands that pass it, here all of them.
  // Without an argument, as in the functions below, it returns only those found on the command
  // line.
  for (const CLI::App* command : cli.get_subcommands([](const CLI::App*) { return true; })) {
    names.push_back(command->get_name());
  }
  return names;
}

// The long option names ("--db") of `command`.
void AddOptionNames(const CLI::App& command, std::vector<std::string>* names) {
  // Options with only a short name, and positional arguments, have no long names and so add
  // nothing to the suggestions.
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames()) names->push_back("--" + name);
  }
}

std::string CommandLabel(const CLI::App* command) {
  return command == nullptr ? std::string("antfac") : "`antfac " + command->get_name() + "`";
}

// A required argument that the command line lacks.
[[noreturn]] void FailMissing(const CLI::App& cli) {
  // Called after CLI11 has stopped with RequiredError. The first required option of the command
  // with a count of 0 is reported: `antfac plot X` names --out, since ANTENNA has its value. If no
  // such option is found, the general message at the end is used.
  const std::vector<CLI::App*> parsed = cli.get_subcommands();
  const CLI::App* command = parsed.empty() ? nullptr : parsed.front();
  if (command != nullptr) {
    for (const CLI::Option* option : command->get_options()) {
      if (option->get_required() && option->count() == 0) {
        const std::string name = option->get_positional() ? option->get_name() : "--" + option->get_lnames().front();
        throw CommandError(kExitUsage, CommandLabel(command) + " needs " + name + " (" +
                                           option->get_description() + "); run `antfac " +
                                           command->get_name() + " --help`");
      }
    }
  }
  throw CommandError(kExitUsage, std::string("an argument is missing; ") + kHelpHint);
}

// An option without its value (or with too many): CLI11 names it before
// the colon.
[[noreturn]] void FailWithoutValue(const CLI::ParseError& error) {
  // find_first_of takes ": " as a set, so the name ends at the first colon or blank, whichever
  // comes first. The word "missing" in CLI11's message decides between the two wordings, so this
  // depends on that library's text.
  const std::string text = error.what();
  const std::string name = text.substr(0, text.find_first_of(": "));
  const bool missing = text.find("missing") != std::string::npos;
  throw CommandError(kExitUsage, "option " + name + (missing ? " needs a value" : " takes one value") +
                                     "; " + kHelpHint);
}

// Words that no command or option took.
void CheckLeftOver(const CLI::App& cli) {
  // The argument true also collects the words left over inside the command. Only the first one is
  // reported.
  const std::vector<std::string> left = cli.remaining(true);
  if (left.empty()) return;
  const std::string& word = left.front();
  const std::vector<CLI::App*> parsed = cli.get_subcommands();
  const CLI::App* command = parsed.empty() ? nullptr : parsed.front();
  // A lone "-" is not taken for an option, as it is the usual sign for standard input; it is
  // reported as an ordinary word.
  if (word.size() > 1 && word[0] == '-') {
    std::vector<std::string> names;
    // Global options are accepted after the command too, so the suggestions draw on both lists.
    AddOptionNames(cli, &names);
    if (command != nullptr) AddOptionNames(*command, &names);
    // Cuts off a value joined with "=", so that "--tabel=ALPHA" is reported and compared as
    // "--tabel". Without "=", find gives npos and substr keeps the whole word.
    const std::string typed = word.substr(0, word.find('='));
    throw CommandError(kExitUsage, "unknown option " + typed + " for " + CommandLabel(command) +
                                       DidYouMeanText(typed, names) + "; " + kHelpHint);
  }
  if (command == nullptr) {
    throw CommandError(kExitUsage, "unknown command \"" + word + "\"" +
                                       DidYouMeanText(word, CommandNames(cli)) + "; " + kHelpHint);
  }
  throw CommandError(kExitUsage, CommandLabel(command) + " does not take \"" + word +
                                     "\"; run `antfac " + command->get_name() + " --help`");
}

void CheckHeight(Invocation& invocation, const TypedArguments& typed) {
  invocation.height = ParseNumber("HEIGHT", typed.height);
  // A measured height is a length: a negative one is a typing error, not a
  // height below the marker.
  if (invocation.height < 0.0) {
    throw CommandError(kExitUsage, "HEIGHT must be 0 or more, not " + typed.height +
                                       ": give the measured length in your unit");
  }
  // Without --method the field keeps the value that Invocation gives it, and no error is raised
  // here.
  if (!typed.method.empty()) invocation.method = ParseWholeNumber("--method", typed.method);
}

void CheckPcc(Invocation& invocation, const TypedArguments& typed) {
  const bool elevation = !typed.elevation.empty();
  const bool azimuth = !typed.azimuth.empty();
  // From here on `elevation` stands for a complete direction: the two flags are equal once this
  // check has passed, so the later checks test only one of them.
  if (elevation != azimuth) {
    throw CommandError(kExitUsage, std::string("a direction needs both --el and --az; ") +
                                       (elevation ? "--az" : "--el") + " is missing");
  }
  if (invocation.grid && elevation) {
    throw CommandError(kExitUsage, "--grid excludes --el and --az: give a direction or a grid");
  }
  if (invocation.input && (elevation || invocation.grid)) {
    throw CommandError(kExitUsage, "--input reads its directions from the file: leave out --el, "
                                   "--az and --grid");
  }
  if (!typed.step.empty() && !invocation.grid) {
    throw CommandError(kExitUsage, "--step sets the step of --grid; add --grid");
  }
  // --offset is enough on its own, because it prints values that need no direction.
  if (!invocation.grid && !elevation && !invocation.input && !invocation.offset) {
    throw CommandError(kExitUsage,
                       "pcc needs a direction (--el DEG --az DEG), --grid, --input FILE or --offset");
  }
  if (invocation.antenna.empty() && !invocation.input) {
    throw CommandError(kExitUsage, "`antfac pcc` needs ANTENNA (the antenna type); only with --input may "
                                   "each line name its own; run `antfac pcc --help`");
  }
  // Numbers are converted only after the combinations are accepted, so "--el x" without --az is
  // reported as a missing --az and not as a bad number.
  if (elevation) {
    invocation.elevationDeg = ParseNumber("--el", typed.elevation);
    invocation.azimuthDeg = ParseNumber("--az", typed.azimuth);
  }
  // Without --step, stepDeg keeps its initial value, and the range check below covers that value
  // as well.
  if (!typed.step.empty()) invocation.stepDeg = ParseNumber("--step", typed.step);
  // The grid's size grows with the square of 1/step; the lower bound keeps
  // it at most 901 x 3600 points (about 130 MB of text) before any is
  // computed.
  if (invocation.grid && !(invocation.stepDeg >= kMinGridStepDeg && invocation.stepDeg <= 90.0)) {
    throw CommandError(kExitUsage, "--step must be at least 0.1 and at most 90 degrees (a step of 0.1 "
                                   "already gives 3,243,600 grid points)");
  }
}

}  // namespace

// CLI11 keeps references to invocation_ and typed_ of this very object, which is why the class
// cannot be copied: a copied parser would still write into the first object's fields.
CommandLine::CommandLine() : cli_("antfac", "antfac") { Declare(cli_, invocation_, typed_); }

// Compares whole arguments and starts at 1, past the program's name. It needs no CommandLine
// object, so it also works when parsing fails.
bool CommandLine::AsksForJson(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--json") == 0) return true;
  }
  return false;
}

std::optional<Invocation> CommandLine::Parse(int argc, const char* const* argv, std::ostream& out) {
  try {
    // The order of the handlers matters: Success, RequiredError and ArgumentMismatch all derive
    // from ParseError, so a ParseError handler placed first would turn --help into a usage error.
    cli_.parse(argc, argv);
  } catch (const CLI::Success& done) {
    // --help and --version: CLI11 prints the help of the command asked for.
    std::ostringstream ignored;
    // For a Success, exit writes the help or version text to its first stream, `out`. The second
    // stream is for errors and is thrown away.
    cli_.exit(done, out, ignored);
    return std::nullopt;
  } catch (const CLI::RequiredError&) {
    FailMissing(cli_);
  } catch (const CLI::ArgumentMismatch& error) {
    FailWithoutValue(error);
  } catch (const CLI::ParseError&) {
    throw CommandError(kExitUsage, std::string("the command line is not understood; ") + kHelpHint);
  }
  // Must run before the test for a missing command. A misspelt command such as "shwo" is a
  // leftover word and leaves `parsed` empty, so the other order would answer "a command is
  // required" and lose the suggestion.
  CheckLeftOver(cli_);
  const std::vector<CLI::App*> parsed = cli_.get_subcommands();
  if (parsed.empty()) {
    throw CommandError(kExitUsage, std::string("a command is required; ") + kHelpHint);
  }
  // Works on a copy: CLI11 has already filled invocation_ with the plain values, and the converted
  // ones are added only to the copy that is returned.
  Invocation invocation = invocation_;
  invocation.command = parsed.front()->get_name();
  invocation.namingSystem = ChooseName(NamingSystems(), "--system", typed_.system);
  invocation.lookup = ChooseName(LookupKinds(), "--by", typed_.by);
  // Alias is also the lookup when --by is not given, so --suffix alone passes. An explicit "--by
  // alias" cannot be told apart from the default and is accepted as well.
  if (invocation.suffix && invocation.lookup != LookupKind::kAlias) {
    throw CommandError(kExitUsage,
                       "--suffix resolves the antenna by alias; leave out --by or use --by alias");
  }
  if (invocation.command == "slant" || invocation.command == "convert") CheckHeight(invocation, typed_);
  if (invocation.command == "pcc") CheckPcc(invocation, typed_);
  // Only the commands that declare --frequencies can fill this text. When it is empty, the list
  // stays as Invocation sets it up.
  if (!typed_.frequencies.empty()) invocation.frequencies = ParseFrequencies(typed_.frequencies);
  return invocation;
}

}  // namespace app
