#include "host/app/CommandLine.h"

#include <map>
#include <string>

#include "antdb/Version.h"
#include "host/app/CommandError.h"

// The build passes the project's version; the program has no other copy of it.
#ifndef ANTFAC_VERSION
#error "ANTFAC_VERSION must give the program's version"
#endif

namespace app {

namespace {

// What --version prints: the program's version, and the version that the
// database library loaded with it reports (the two differ only when an
// installation mixes releases).
std::string VersionText() {
  return std::string("antfac ") + ANTFAC_VERSION + "\nlibpcvlib " + antdb::Version();
}

// An antenna argument, with --by and --suffix taken from the global options.
void DeclareAntenna(CLI::App& command, Invocation& invocation) {
  command.add_option("ANTENNA", invocation.antenna,
                     "the antenna: an alias or RINEX name unless --by says otherwise")
      ->required();
}

void DeclareHeightCommand(CLI::App& command, Invocation& invocation) {
  DeclareAntenna(command, invocation);
  command.add_option("HEIGHT", invocation.height, "the measured height, in your unit")->required();
  command.add_option("--method", invocation.method,
                     "measurement-method id: 0..9, 255 for the phase centre, -1 (default) for "
                     "the antenna's default method");
}

}  // namespace

void DeclareCommandLine(CLI::App& cli, Invocation& invocation) {
  cli.description("antfac: the antennas of a GNSS antenna database, through the antenna component");
  // At most one command; none at all is reported by CheckInvocation, and an
  // unknown word as an argument that was not expected.
  cli.require_subcommand(0, 1);
  // Global options may also follow the command.
  cli.fallthrough();
  cli.set_version_flag("--version", VersionText(),
                       "print the versions of the program and of its database library, and exit");

  cli.add_option("--db", invocation.database,
                 "antenna database: a directory or one ANTEX or NGS file, possibly gzip-compressed "
                 "(host setting 8); "
                 "without it the component opens its default database");
  const std::map<std::string, int> systems = {{"none", kNamingNone},
                                              {"survey", kNamingSurvey},
                                              {"rinex", kNamingRinex},
                                              {"velloran", kNamingVelloran}};
  cli.add_option("--system", invocation.namingSystem, "naming system of lookups and lists")
      ->transform(CLI::CheckedTransformer(systems, CLI::ignore_case).description(""))
      ->type_name("none|survey|rinex|velloran")
      ->default_str("none");
  cli.add_option("--table", invocation.table,
                 "select this phase-centre table (name or index) before the command");
  cli.add_flag("--json", invocation.json, "print one JSON document on standard output");
  const std::map<std::string, LookupKind> lookups = {{"alias", LookupKind::kAlias},
                                                     {"name", LookupKind::kName},
                                                     {"number", LookupKind::kNumber},
                                                     {"code", LookupKind::kCode}};
  cli.add_option("--by", invocation.lookup, "how ANTENNA is resolved: alias, name, number, code")
      ->transform(CLI::CheckedTransformer(lookups, CLI::ignore_case).description(""))
      ->type_name("alias|name|number|code")
      ->default_str("alias");
  cli.add_option("--suffix", invocation.suffix,
                 "resolve ANTENNA by alias, then take the same antenna with this name suffix "
                 "(IGS radome code)");

  CLI::App* show = cli.add_subcommand("show", "texts, methods and attributes of an antenna");
  DeclareAntenna(*show, invocation);

  cli.add_subcommand("list", "every antenna of the naming system, one a line");

  CLI::App* slant = cli.add_subcommand("slant", "reduce a slant height to the vertical ARP height");
  DeclareHeightCommand(*slant, invocation);

  CLI::App* convert = cli.add_subcommand("convert", "convert a measured height to the ARP height");
  DeclareHeightCommand(*convert, invocation);
  convert->add_flag("--method-record", invocation.methodRecord,
                    "convert from the method's own geometry (ConvertMethodHeight)");

  CLI::App* pcc = cli.add_subcommand("pcc", "phase-centre corrections of both frequencies, metres");
  DeclareAntenna(*pcc, invocation);
  CLI::Option* elevation =
      pcc->add_option("--el", invocation.elevationDeg, "elevation, degrees above the horizon");
  CLI::Option* azimuth =
      pcc->add_option("--az", invocation.azimuthDeg, "azimuth, degrees clockwise from north");
  CLI::Option* grid = pcc->add_flag("--grid", invocation.grid, "a table over elevation and azimuth");
  CLI::Option* step = pcc->add_option("--step", invocation.stepDeg, "grid step, degrees (0 < step <= 90)")
                          ->capture_default_str();
  elevation->needs(azimuth);
  azimuth->needs(elevation);
  grid->excludes(elevation)->excludes(azimuth);
  step->needs(grid);

  cli.add_subcommand("tables", "the phase-centre tables, and which is current");
  cli.add_subcommand("strings", "the texts of the component's string table");

  CLI::App* checkDb = cli.add_subcommand("check-db", "report every problem of a database");
  checkDb->add_option("PATH", invocation.path, "database directory or table file")->required();
  checkDb->add_flag("--strict", invocation.strict, "count warnings as errors in the exit status");

  CLI::App* rinex =
      cli.add_subcommand("rinex", "the antenna and offsets of a RINEX 2 or 3 observation header");
  rinex->add_option("FILE", invocation.path, "RINEX observation file")->required();

  CLI::App* plot = cli.add_subcommand("plot", "draw the phase-centre variations as SVG polar plots");
  DeclareAntenna(*plot, invocation);
  plot->add_option("--out", invocation.out, "the SVG file to write")->required();
}

void CheckInvocation(const Invocation& invocation) {
  if (invocation.command.empty()) {
    throw CommandError(kExitUsage, "a command is required; run `antfac --help` for the commands");
  }
  if (invocation.suffix && invocation.lookup != LookupKind::kAlias) {
    throw CommandError(kExitUsage,
                       "--suffix resolves the antenna by alias; leave out --by or use --by alias");
  }
  if (invocation.command == "pcc") {
    if (!invocation.grid && !invocation.elevationDeg) {
      throw CommandError(kExitUsage, "pcc needs a direction (--el DEG --az DEG) or --grid");
    }
    if (invocation.grid && !(invocation.stepDeg > 0.0 && invocation.stepDeg <= 90.0)) {
      throw CommandError(kExitUsage, "--step must be above 0 and at most 90 degrees");
    }
  }
}

}  // namespace app
