// Each command of the antfac program run against the fixture database: its
// text output, its messages and its exit status, as a table of cases.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

// One row of the case table, filled by position from a brace list, so the order of the fields is
// the order in which each row is written. A field put in the middle would shift the values of the
// rows below; a new one belongs at the end with a default, as database has. A row gives what goes
// in (arguments, database) and the three things a run is judged by (status and the two patterns).
struct CommandCase {
  // Becomes the last part of the GoogleTest name, so it must not be empty, may hold only letters,
  // digits and underscores, and must be unique in the table. GoogleTest checks this when it
  // registers the tests and aborts the whole test program on a bad or repeated name, not just the
  // one case.
  const char* name;
  // One element is one argument, with no shell splitting in the table: "TESTANT1        NONE"
  // stays a single word with its padding blanks, which belong to the antenna name. Order matters
  // too, because global options such as --table and --system are tried both before and after the
  // command. In option_twice_takes_the_last, ALPHA stands before "tables" and BETA after it, and
  // BETA must win. An empty list, as in no_command, leaves just the --db pair.
  std::vector<std::string> arguments;  // after --db <fixture database>
  // Compared exactly, so the kinds of failure stay apart: 1 for something not found or an
  // operation that failed, 2 for a usage error, 3 when the antenna component does not start. For
  // one command, slant with --method 3 gives 1 because the antenna lacks that method, while slant
  // without --method, or with "--method one", gives 2. A warning alone does not change a 0.
  int status;
  // The search is unanchored, so a pattern that must cover the whole output needs both ^ and \n$,
  // as slant_to_vertical has. Patterns count on ^ and $ matching only at the ends of the text,
  // which makes "^$" mean no output; the start of a later line is written as \n, or as (^|\n)
  // where the line may also be the first. [^]* runs across line breaks, [^\n]* stays on one line.
  // Brackets, dots and plus signs meant literally need a doubled backslash, one for the C++ string
  // and one for the regex.
  const char* outPattern;  // ECMAScript regex searched in standard output
  // With status 0, "^$" here demands silence, so a stray warning fails the case. Runs that succeed
  // with a warning spell it out: folder_takes_the_first_table_that_holds_it exits 0, prints the
  // correction and must also name 2-second.pcv on standard error. Where such a pattern runs from ^
  // to \n$, a second message would fail it as well. Patterns that hold only a fragment, such as
  // "--out", leave the rest of the wording free.
  const char* errPattern;  // ... and in standard error
  // Calls FixturePath itself because kDb is declared further down and cannot be named here. It
  // comes last so that rows for the standard fixture can leave it out. A row may give a folder of
  // tables or a single file, as the two is_no_database cases do. The folder fixtures are made to
  // show which table was used: at elevation 90, SECONDANT gives 0.070000 m from 2-second.pcv but
  // 0.071000 m from 3-third.pcv, so a wrong choice of table shows in the number.
  std::string database = FixturePath("db").string();  // given with --db
};

// GoogleTest prints a test's parameter through this operator, in failure reports and in test
// listings; without it the struct would appear as a dump of raw bytes. It has to stay in the same
// namespace as CommandCase, since GoogleTest finds it by argument-dependent lookup from its own
// code.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

// The same folder as the default of CommandCase::database, named here for check_db_clean, which
// passes it as the folder to check as well as through --db. check_db_problems keeps this good
// database in --db and passes the broken folder as the argument, so its errors must come from the
// argument.
const std::string kDb = FixturePath("db").string();
// Two tables without a catalogue: TESTANT1 NONE in table-1.pcv, and
// SINGLEL1 NONE (one frequency, with azimuths) only in table-2.atx.
const std::string kTwoTables = FixturePath("twotables").string();
// Three tables without a catalogue, each with an antenna of its own:
// FIRSTANT in 1-first.pcv, SECONDANT in 2-second.pcv and again in
// 3-third.pcv, THIRDANT in 3-third.pcv.
const std::string kThreeTables = FixturePath("threetables").string();
// One ANTEX block calibrated from zenith 0 to 80: elevations 10 to 90.
const std::string kMultiGnss = FixturePath("multignss").string();

// Filled at start-up with copies of the path strings above; within one source file such objects
// are initialised in order of definition, so the paths must stay above the table. Some rows work
// in pairs with equal numbers: azimuth -10 and 350 both give 0.026197 m, 1090 is 3 * 360 + 10 and
// gives the 0.026206 m of azimuth 10, and elevation 5 with --clamp gives the 0.003359 m of
// elevation 10. When a fixture value changes, change both rows of a pair.
const CommandCase kCases[] = {
    // show, and every way of naming an antenna.
    {"show_by_alias", {"show", "CR-SCIS"}, 0,
     "^name: CHOKE_RING      SCIS\nlong name: Choke ring fixture SCIS\n"
     "manufacturer: Fixture Works\n[^]*long name without radome: Choke ring fixture\n"
     "unknown antenna: no\nmeasurement methods \\(id, title, kind\\):\n"
     "  255  Antenna Phase Center \\(phase-centre entry\\)\n"
     "  0  Vertical to ARP \\(vertical\\)\n  1  Slant to radome edge \\(slant\\)\n"
     "default method: 0 \"Vertical to ARP\"\nphase-centre method: 1 \"Slant to radome edge\"\n",
     "^$"},
    {"show_by_name", {"show", "--by", "name", "TESTANT1        NONE"}, 0,
     "^name: TESTANT1        NONE\n[^]*phase-centre variation data: yes\nvariation grid in the current table: yes\n", "^$"},
    {"show_blank_radome_is_none", {"show", "--by", "name", "TESTANT2        NONE"}, 0,
     "^name: TESTANT2        NONE\n", "^$"},
    {"show_by_number", {"show", "--by", "number", "1"}, 0, "^name: CHOKE_RING      SCIS\n", "^$"},
    {"show_by_code_uses_two_bytes", {"show", "--by", "code", "CRX"}, 0,
     "^name: CHOKE_RING      SCIS\n", "^$"},
    {"show_with_other_suffix", {"show", "TESTANT1        NONE", "--suffix", "SCIS"}, 0,
     "^name: TESTANT1        SCIS\n", "^$"},
    {"show_unknown_name", {"show", "unknown"}, 0,
     "^name: Unknown Ext\nlong name: Unknown External\n[^]*unknown antenna: yes\n", "^$"},
    {"show_without_variations", {"show", "--by", "name", "BASE_PLATE"}, 0,
     "phase-centre variation data: no\nvariation grid in the current table: no\n[^]*"
     "  no calibration of this antenna: antenna \"BASE_PLATE\" has no phase-centre calibration in any table",
     "^$"},
    {"show_not_found", {"show", "NO SUCH ANTENNA"}, 1, "^$",
     "no antenna \"NO SUCH ANTENNA\" found by alias; run `antfac list`"},
    {"show_suffix_not_found", {"show", "CR-SCIS", "--suffix", "XXXX"}, 1, "^$",
     "found by alias with suffix \"XXXX\""},
    {"show_number_not_found", {"show", "--by", "number", "999"}, 1, "^$", "found by number"},
    {"show_code_not_found", {"show", "--by", "code", "ZZ"}, 1, "^$", "found by code"},
    {"show_in_other_system", {"--system", "velloran", "show", "TESTANT1        NONE"}, 1, "^$",
     "in naming system Velloran"},

    // list
    {"list_every_antenna", {"list"}, 0,
     "CHOKE_RING      SCIS +1 +CR +Choke ring fixture SCIS\n[^]*TESTANT1        NONE +[^]*"
     "TESTANT1        SCIS +",
     "^$"},
    {"list_velloran", {"--system", "velloran", "list"}, 0, "(^|\n)Base plate +2 +BP +Base plate fixture\n", "^$"},

    // heights: the published choke-ring example.
    {"slant_to_vertical", {"slant", "CR-SCIS", "1.8527", "--method", "1"}, 0,
     "^CHOKE_RING      SCIS: vertical height 1\\.8429 from slant 1\\.8527, method 1 \"Slant to radome "
     "edge\"\n$",
     "^$"},
    {"slant_phase_centre_entry", {"slant", "CR-SCIS", "1.8527", "--method", "255"}, 0,
     " 1\\.8177 from slant 1\\.8527, method 255 \"Antenna Phase Center\"", "^$"},
    {"slant_shorter_than_radius", {"slant", "CR-SCIS", "0.1", "--method", "1"}, 1, "^$",
     "slant reduction failed for antenna \"CHOKE_RING      SCIS\" with height 0\\.1000 and method 1"},
    {"slant_method_out_of_range", {"slant", "CR-SCIS", "1.5", "--method", "10"}, 1, "^$",
     "slant reduction failed[^\n]*: the antenna has no method 10"},
    {"convert_height", {"convert", "CR-SCIS", "1.8527", "--method", "1"}, 0,
     "vertical height of the antenna reference point 1\\.8079 from 1\\.8527, method 1 \"Slant to "
     "radome edge\"\n$",
     "^$"},
    {"convert_method_record", {"convert", "CR-SCIS", "1.8527", "--method", "1", "--method-record"},
     0, "1\\.8079 from 1\\.8527, method 1 \"Slant to radome edge\"\n$", "^$"},
    // Without --method the height would go through a method nobody chose.
    {"convert_without_method", {"convert", "CR-SCIS", "1.5"}, 2, "^$",
     "convert needs --method ID: antenna \"CHOKE_RING      SCIS\" has 0 \"Vertical to ARP\", 1 "
     "\"Slant to radome edge\", and 255 \"Antenna Phase Center\" \\(the phase-centre entry\\)"},
    {"convert_unknown_method", {"convert", "CR-SCIS", "1.5", "--method", "7"}, 1, "^$",
     "height conversion failed[^\n]*: the antenna has no method 7"},

    // phase-centre corrections (exact values are checked in the JSON tests).
    {"pcc_direction", {"pcc", "TESTANT1        NONE", "--el", "45", "--az", "0"}, 0,
     "^TESTANT1        NONE, table \"ALPHA\", elevation 45\\.00 deg, azimuth 0\\.00 deg:\n"
     "G01 correction 0\\.073282 m\nG02 correction 0\\.075853 m\n$",
     "^$"},
    {"pcc_grid", {"pcc", "TESTANT1        NONE", "--grid", "--step", "30"}, 0,
     "^TESTANT1        NONE, table \"ALPHA\": corrections in metres\n"
     "elevation  azimuth  G01  G02\n0\\.00  0\\.00  [^]*\n90\\.00  330\\.00  "
     "0\\.100000  0\\.120000\n$",
     "^$"},
    {"pcc_without_variations", {"pcc", "--by", "name", "BASE_PLATE", "--el", "45", "--az", "0"}, 1, "^$",
     "antenna \"BASE_PLATE\" has no phase-centre calibration in any table of the database \\(see `antfac tables`\\)"},
    {"pcc_table_by_name", {"--table", "BETA", "pcc", "TESTANT1        NONE", "--el", "90", "--az", "0"},
     0, "table \"BETA\"[^]*\nG01 correction 0\\.050000 m\nG02 correction 0\\.070000 m\n", "^$"},
    {"pcc_table_by_index", {"--table", "1", "pcc", "TESTANT1        NONE", "--el", "90", "--az", "0"},
     0, "table \"BETA\"[^]*\nG01 correction 0\\.050000 m\n", "^$"},
    {"pcc_antenna_not_in_table", {"--table", "BETA", "pcc", "CR-SCIS", "--el", "90", "--az", "0"}, 1,
     "^$", "in table \"BETA\""},

    // tables and strings
    {"tables", {"tables"}, 0,
     "^\\* 0  ALPHA  G01/G02  absolute calibrations: yes \\(antennas\\.toml\\)  Fixture table alpha\n"
     "  1  BETA  G01/G02  absolute calibrations: no \\(antennas\\.toml\\)  Fixture table beta\n$",
     "^$"},
    {"tables_after_select", {"--table", "BETA", "tables"}, 0, "\n\\* 1  BETA  G01/G02  absolute calibrations: no", "^$"},
    {"table_unknown_name", {"--table", "GAMMA", "tables"}, 1, "^$",
     "no phase-centre table is named \"GAMMA\"; run `antfac tables`"},
    {"table_index_out_of_range", {"--table", "7", "tables"}, 1, "^$",
     "could not make phase-centre table 7 current"},
    {"strings", {"strings"}, 0,
     "^19950  Quellon Phase Center Table \\(PCT\\)\n19951  NGS Phase Center Table\n"
     "19952  Antenna Phase Center\n$",
     "^$"},

    // RINEX headers
    {"rinex2", {"rinex", FixturePath("rinex2.obs").string()}, 0,
     "\\(RINEX 2\\.11\\)\nantenna type: \"TESTANT1        NONE\" serial \"4711\" \\(line 6\\)\n"
     "antenna: TESTANT1        NONE\n[^]*delta H/E/N: 1\\.2345 0\\.0100 -0\\.0200 m\n"
     "antenna reference point above the marker: 1\\.2345 m\n"
     "calibration: type mean of \"TESTANT1        NONE\" in table \"ALPHA\"\n"
     "G01: offset north 10\\.00 east 0\\.00 up 100\\.00 mm; phase centre 1\\.3345 m above the marker\n"
     "G02: offset north 0\\.00 east 5\\.00 up 120\\.00 mm; phase centre 1\\.3545 m above the marker\n$",
     "^$"},
    {"rinex3_crlf", {"rinex", FixturePath("rinex3.obs").string()}, 0,
     "\\(RINEX 3\\.04\\)\n[^]*antenna: CHOKE_RING      SCIS\nlong name: Choke ring fixture SCIS\n"
     "delta H/E/N: 0\\.0000 0\\.0000 0\\.0000 m\n",
     "^$"},
    {"rinex_missing_file", {"rinex", "/no/such/file.obs"}, 1, "^$",
     "/no/such/file\\.obs: cannot be opened for reading \\(no such file or directory\\)"},
    // Not a file to read: refused on the opened descriptor, without reading.
    {"rinex_directory", {"rinex", FixturePath("db").string()}, 1, "^$",
     "db: cannot be opened for reading \\(a directory\\)"},
    {"rinex_device", {"rinex", "/dev/zero"}, 1, "^$",
     "/dev/zero: cannot be opened for reading \\(not a regular file\\)"},

    // check-db
    {"check_db_clean", {"check-db", kDb}, 0, "db: clean\n$", "^$"},
    {"check_db_problems", {"check-db", FixturePath("broken").string()}, 1, "bad\\.pcv:[3-9]: error: ",
     "[1-9][0-9]* error\\(s\\)"},

    // usage errors
    {"no_command", {}, 2, "^$", "a command is required; run `antfac --help`"},
    {"unknown_command", {"frobnicate"}, 2, "^$", "unknown command \"frobnicate\""},
    {"bad_naming_system", {"--system", "galactic", "list"}, 2, "^$", "--system"},
    {"bad_lookup", {"--by", "colour", "show", "x"}, 2, "^$", "--by"},
    {"number_not_a_number", {"show", "--by", "number", "one"}, 2, "^$",
     "--by number needs a whole antenna number, not \"one\""},
    {"suffix_needs_alias", {"show", "--by", "name", "--suffix", "NONE", "x"}, 2, "^$",
     "--suffix resolves the antenna by alias"},
    {"slant_without_height", {"slant", "CR-SCIS"}, 2, "^$", "HEIGHT"},
    {"height_not_a_number", {"slant", "CR-SCIS", "tall"}, 2, "^$", "HEIGHT"},
    {"pcc_without_direction", {"pcc", "CR-SCIS"}, 2, "^$", "--el DEG --az DEG\\), --grid, --input FILE or --offset"},
    {"pcc_elevation_alone", {"pcc", "CR-SCIS", "--el", "10"}, 2, "^$", "--az"},
    {"pcc_grid_and_direction", {"pcc", "CR-SCIS", "--grid", "--el", "1", "--az", "2"}, 2, "^$",
     "excludes"},
    {"pcc_step_zero", {"pcc", "CR-SCIS", "--grid", "--step", "0"}, 2, "^$", "--step must be"},
    // The grid's size is bounded before any point is computed.
    {"pcc_step_below_the_bound", {"pcc", "CR-SCIS", "--grid", "--step", "0.001"}, 2, "^$",
     "^antfac: --step must be at least 0\\.1 and at most 90 degrees"},
    {"plot_without_out", {"plot", "CR-SCIS"}, 2, "^$", "--out"},
    {"help", {"--help"}, 0, "COMMAND|SUBCOMMAND", "^$"},

    // What a surveyor checks in show: the attributes by their meanings, and
    // the current table's calibration, offsets and grid.
    {"show_attributes_by_meaning", {"show", "CR-SCIS"}, 0,
     "\nantenna number: 1\nexternal antenna: yes\n", "^$"},
    {"show_current_table_model", {"show", "CR-SCIS"}, 0,
     "\nphase-centre table: ALPHA\n  calibration: FIX \\(  1\\) 24/01/01\n"
     "  G01: offset north 0\\.50 east -0\\.50 up 90\\.00 mm\n"
     "  G02: offset north 0\\.00 east 0\\.00 up 110\\.00 mm\n"
     "  grid: elevation 0 to 90 deg in steps of 5, no azimuth dependence\n$",
     "^$"},
    {"show_one_frequency_with_azimuths", {"--table", "auto", "show", "SINGLEL1"}, 0,
     "phase-centre table: table-2\\.atx\n  calibration: ROBOT Fixture Lab 01-JAN-24\n"
     "  G01: offset north 2\\.00 east -1\\.00 up 65\\.00 mm\n  no second frequency\n"
     "  grid: elevation 0 to 90 deg in steps of 30, azimuth 0 to 360 deg in steps of 90\n$",
     "warning: table \"table-2\\.atx\" holds antenna \"SINGLEL1        NONE\" \\(the current table "
     "\"table-1\\.pcv\" does not\\)", kTwoTables},
    {"show_names_the_tables_that_hold_it", {"--table", "table-1", "show", "SINGLEL1"}, 0,
     "phase-centre table: table-1\\.pcv\n  no calibration of this antenna: antenna \"SINGLEL1        NONE\" "
     "has no phase-centre calibration in table \"table-1\\.pcv\" \\(chosen with --table\\); the table that "
     "holds it: \"table-2\\.atx\"",
     "^$", kTwoTables},

    // list: numbers and codes, and --match.
    {"list_match", {"list", "--match", "testant1"}, 0,
     "^TESTANT1        NONE +3 +- +TESTANT1        NONE\nTESTANT1        SCIS +5 +- +TESTANT1        SCIS\n$",
     "^$"},
    {"list_match_wildcards", {"list", "--match", "T?STANT*2"}, 0, "^TESTANT2        NONE +4 ", "^$"},
    {"list_match_nothing", {"list", "--match", "ZZZ"}, 1, "^$", "^antfac: no antenna name matches \"ZZZ\"\n$"},

    // Near matches and the radome fallback.
    {"missing_radome_names_the_radomes", {"show", "TESTANT1        LEIT"}, 1, "^$",
     "no antenna \"TESTANT1        LEIT\" found by alias; the database has "
     "model TESTANT1 with radomes NONE, SCIS \\(--radome-fallback takes NONE\\)"},
    {"radome_fallback_says_so", {"show", "TESTANT1        LEIT", "--radome-fallback"}, 0,
     "^name: TESTANT1        NONE\n",
     "warning: no antenna \"TESTANT1        LEIT\" with radome LEIT; --radome-fallback takes "
     "\"TESTANT1        NONE\""},
    {"radome_fallback_not_needed_is_silent", {"show", "TESTANT1        SCIS", "--radome-fallback"}, 0,
     "^name: TESTANT1        SCIS\n", "^$"},
    {"bare_model_says_which_radome_it_took", {"show", "TESTANT1"}, 0, "^name: TESTANT1        NONE\n",
     "^antfac: warning: \"TESTANT1\" is taken as \"TESTANT1        NONE\"; the database also has model "
     "TESTANT1 with radome SCIS: give the full name for one of them\n$"},
    {"bare_model_with_one_radome_is_silent", {"show", "TESTANT2"}, 0, "^name: TESTANT2        NONE\n", "^$"},
    {"misspelt_name_gets_close_names", {"show", "TESTANT3        NONE"}, 1, "^$",
     "; close names: \"TESTANT1        NONE\", \"TESTANT2        NONE\""},
    {"case_and_blanks_come_first", {"show", "--by", "name", "testant2 none"}, 1, "^$",
     "; close names: \"TESTANT2        NONE\""},

    // Heights: never reduced through a method nobody chose.
    {"slant_without_method", {"slant", "CR-SCIS", "1.8527"}, 2, "^$",
     "slant needs --method ID: antenna \"CHOKE_RING      SCIS\" has 0 \"Vertical to ARP\", 1 \"Slant to "
     "radome edge\", and 255 \"Antenna Phase Center\" \\(the phase-centre entry\\); the phase-centre "
     "entry returns the height unreduced and is used only when asked for with --method 255"},
    {"slant_no_such_method", {"slant", "CR-SCIS", "1.8527", "--method", "3"}, 1, "^$",
     "slant reduction failed for antenna \"CHOKE_RING      SCIS\" with height 1\\.8527 and method 3: "
     "the antenna has no method 3; its methods are 0 \"Vertical to ARP\""},
    {"slant_shorter_than_radius_says_so", {"slant", "CR-SCIS", "0.1", "--method", "1"}, 1, "^$",
     "and method 1: the slant is shorter than the antenna's radius in method 1 \"Slant to radome edge\"\n$"},
    // The default method is vertical: a slant through it would be handed
    // back as a vertical height.
    {"slant_default_method_is_vertical", {"slant", "CR-SCIS", "1.5", "--method", "-1"}, 1, "^$",
     "method 0 \"Vertical to ARP\" of antenna \"CHOKE_RING      SCIS\" is a vertical method: a slant cannot "
     "be reduced through it; its slant methods: 1 \"Slant to radome edge\""},
    {"convert_phase_centre_entry_when_asked", {"convert", "CR-SCIS", "2.25", "--method", "255"}, 0,
     " 2\\.2500 from 2\\.2500, method 255 \"Antenna Phase Center\"\n$", "^$"},
    {"height_negative", {"slant", "CR-SCIS", "-1.8527", "--method", "1"}, 2, "^$",
     "HEIGHT must be 0 or more, not -1\\.8527"},
    {"height_nan", {"convert", "CR-SCIS", "nan", "--method", "1"}, 2, "^$", "HEIGHT must be a number, not \"nan\""},
    {"height_infinite", {"slant", "CR-SCIS", "inf", "--method", "1"}, 2, "^$", "HEIGHT must be a number, not \"inf\""},
    {"height_overflows", {"slant", "CR-SCIS", "1e999", "--method", "1"}, 2, "^$", "HEIGHT must be a number"},
    {"method_not_a_number", {"slant", "CR-SCIS", "1", "--method", "one"}, 2, "^$",
     "--method must be a whole number, not \"one\""},

    // Tables: unique prefixes, auto, and the tables that hold the antenna.
    {"table_by_prefix", {"--table", "table-2", "tables"}, 0, "\n\\* 1  table-2\\.atx  ", "^$", kTwoTables},
    {"table_prefix_ignores_case", {"--table", "BE", "tables"}, 0, "\n\\* 1  BETA  ", "^$"},
    {"table_prefix_of_several", {"--table", "table", "tables"}, 1, "^$",
     "--table \"table\" is the start of several tables' names \\(\"table-1\\.pcv\", \"table-2\\.atx\"\\)",
     kTwoTables},
    {"pcc_names_the_tables_that_hold_it", {"--table", "0", "pcc", "SINGLEL1", "--el", "30", "--az", "90"}, 1, "^$",
     "antenna \"SINGLEL1        NONE\" has no phase-centre calibration in table \"table-1\\.pcv\" \\(chosen "
     "with --table\\); the table that holds it: \"table-2\\.atx\" \\(leave out --table, or choose one\\)",
     kTwoTables},
    {"pcc_no_table_holds_it", {"pcc", "--by", "name", "BASE_PLATE", "--el", "45", "--az", "0"}, 1, "^$",
     "has no phase-centre calibration in any table of the database"},
    {"table_auto_takes_the_first_that_holds_it", {"--table", "auto", "pcc", "SINGLEL1", "--el", "30", "--az", "90"},
     0, "table \"table-2\\.atx\"[^]*\nG01 correction 0\\.029134 m\n",
     "^antfac: warning: table \"table-2\\.atx\" holds antenna \"SINGLEL1        NONE\" \\(the current "
     "table \"table-1\\.pcv\" does not\\); using it \\(--table pins another\\)\n$",
     kTwoTables},
    // Without --table the same: the table that holds the antenna.
    {"table_that_holds_it_by_default", {"pcc", "SINGLEL1", "--el", "30", "--az", "90"},
     0, "table \"table-2\\.atx\"[^]*\nG01 correction 0\\.029134 m\n", "warning: table \"table-2\\.atx\" holds",
     kTwoTables},
    {"table_auto_keeps_a_table_that_holds_it", {"--table", "auto", "pcc", "TESTANT1        NONE", "--el", "90", "--az", "0"},
     0, "G01 correction 0\\.100000 m\n", "^$", kTwoTables},

    // A frequency the model lacks is said, not zeroed.
    {"pcc_one_frequency", {"--table", "table-2", "pcc", "SINGLEL1", "--el", "30", "--az", "90"}, 0,
     "G01 correction 0\\.029134 m\nG02 correction - \\(not in the calibration\\)\n$", "^$", kTwoTables},
    {"pcc_grid_one_frequency", {"--table", "table-2", "pcc", "SINGLEL1", "--grid", "--step", "90"}, 0,
     "^SINGLEL1        NONE, table \"table-2\\.atx\": corrections in metres\n"
     "elevation  azimuth  G01  G02\n0\\.00  0\\.00  -0\\.001000  -\n[^]*"
     "\n90\\.00  270\\.00  0\\.065000  -\n$",
     "^$", kTwoTables},

    // A folder of tables: the first that holds the antenna when the current
    // one does not, said on standard error; a pinned table stays.
    {"folder_keeps_the_current_table_that_holds_it", {"pcc", "FIRSTANT", "--el", "90", "--az", "0"}, 0,
     "^FIRSTANT        NONE, table \"1-first\\.pcv\"[^]*\nG01 correction 0\\.080000 m\n", "^$", kThreeTables},
    {"folder_takes_the_first_table_that_holds_it", {"pcc", "SECONDANT", "--el", "90", "--az", "0"}, 0,
     "^SECONDANT       NONE, table \"2-second\\.pcv\"[^]*\nG01 correction 0\\.070000 m\n",
     "^antfac: warning: table \"2-second\\.pcv\" holds antenna \"SECONDANT       NONE\" \\(the current table "
     "\"1-first\\.pcv\" does not\\); using it \\(--table pins another\\)\n$",
     kThreeTables},
    {"folder_takes_the_third_table", {"show", "THIRDANT"}, 0,
     "\nphase-centre table: 3-third\\.pcv\n  calibration: FIX \\(  1\\) 24/01/01\n  G01: offset north 0\\.00 east "
     "0\\.00 up 60\\.00 mm\n",
     "warning: table \"3-third\\.pcv\" holds antenna \"THIRDANT        NONE\"", kThreeTables},
    {"folder_pinned_table_stays", {"--table", "3-third", "pcc", "SECONDANT", "--el", "90", "--az", "0"}, 0,
     "table \"3-third\\.pcv\"[^]*\nG01 correction 0\\.071000 m\n", "^$", kThreeTables},
    {"folder_pinned_table_without_the_antenna", {"--table", "2", "plot", "FIRSTANT", "--out", "never.svg"}, 1, "^$",
     "antenna \"FIRSTANT        NONE\" has no phase-centre calibration in table \"3-third\\.pcv\" \\(chosen "
     "with --table\\); the table that holds it: \"1-first\\.pcv\"",
     kThreeTables},

    // Directions outside the calibration: an error naming the range, or
    // with --clamp its nearest edge, said; azimuth modulo 360.
    {"elevation_above_the_calibration", {"pcc", "TESTANT1        NONE", "--el", "95", "--az", "0"}, 1, "^$",
     "^antfac: elevation 95\\.00 deg is outside the calibration of antenna \"TESTANT1        NONE\" in table "
     "\"ALPHA\": elevations 0 to 90 deg \\(--clamp takes the nearest edge instead\\)\n$"},
    {"elevation_below_the_horizon", {"pcc", "TESTANT1        NONE", "--el", "-5", "--az", "0"}, 1, "^$",
     "elevation -5\\.00 deg is outside the calibration[^\n]*: elevations 0 to 90 deg"},
    {"elevation_below_an_antex_calibration", {"pcc", "TSTMULTI", "--el", "5", "--az", "0"}, 1, "^$",
     "elevation 5\\.00 deg is outside the calibration of antenna \"TSTMULTI        NONE\" in table "
     "\"multignss\\.atx\": elevations 10 to 90 deg",
     kMultiGnss},
    {"clamp_takes_the_edge", {"pcc", "TSTMULTI", "--el", "5", "--az", "0", "--clamp"}, 0,
     "elevation 5\\.00 deg, azimuth 0\\.00 deg:\nG01 correction 0\\.003359 m\n",
     "^antfac: warning: --clamp: elevation 5\\.00 deg is outside the calibration; taken as 10\\.00 deg\n$",
     kMultiGnss},
    {"clamp_equals_the_edge", {"pcc", "TSTMULTI", "--el", "10", "--az", "0"}, 0,
     "\nG01 correction 0\\.003359 m\n", "^$", kMultiGnss},
    {"azimuth_below_zero_is_modulo_360", {"pcc", "TSTMULTI", "--el", "30", "--az", "-10"}, 0,
     "\nG01 correction 0\\.026197 m\nG02 correction 0\\.026661 m\n", "^$", kMultiGnss},
    {"azimuth_350", {"pcc", "TSTMULTI", "--el", "30", "--az", "350"}, 0,
     "\nG01 correction 0\\.026197 m\nG02 correction 0\\.026661 m\n", "^$", kMultiGnss},
    {"azimuth_past_360", {"pcc", "TSTMULTI", "--el", "30", "--az", "1090"}, 0,
     "\nG01 correction 0\\.026206 m\n", "^$", kMultiGnss},
    {"azimuth_10", {"pcc", "TSTMULTI", "--el", "30", "--az", "10"}, 0, "\nG01 correction 0\\.026206 m\n", "^$",
     kMultiGnss},

    // Heights that refuse to pretend: an antenna that only a table knows has
    // the vertical method alone.
    {"slant_of_an_antenna_without_slant_methods", {"slant", "TSTMULTI", "1.5", "--method", "0"}, 1, "^$",
     "^antfac: antenna \"TSTMULTI        NONE\" has only vertical methods \\(0 \"Vertical to ARP\"\\), so a slant "
     "cannot be reduced; add its slant geometry to antennas\\.toml: an \\[\\[antenna\\.method\\]\\] under its "
     "\\[\\[antenna\\]\\] entry with id, title, horizontal-radius [^\n]*, vertical-offset [^\n]* and slant-offset, "
     "in metres",
     kMultiGnss},

    // What is not a calibration table is refused as what it is.
    {"sinex_file_is_no_database", {"list"}, 3, "^$",
     "the antenna component did not start: [^\n]*; [^\n]*fragment\\.snx:1: a SINEX file, not an antenna "
     "calibration table \\(ANTEX or NGS\\)",
     FixturePath("sinex/fragment.snx").string()},
    {"empty_file_is_no_database", {"list"}, 3, "^$",
     "[^\n]*empty\\.pcv: the file is empty: not an antenna calibration table", FixturePath("empty/empty.pcv").string()},

    // Usage errors in the program's words, with "did you mean".
    {"misspelt_command", {"shwo", "CR-SCIS"}, 2, "^$",
     "^antfac: unknown command \"shwo\"; did you mean \"show\"\\?; run `antfac --help`"},
    {"misspelt_option", {"slant", "CR-SCIS", "1", "--methd", "1"}, 2, "^$",
     "unknown option --methd for `antfac slant`; did you mean \"--method\"\\?"},
    {"misspelt_global_option", {"--tabel", "BETA", "tables"}, 2, "^$",
     "unknown option --tabel for `antfac tables`; did you mean \"--table\"\\?"},
    {"misspelt_naming_system", {"--system", "rinx", "list"}, 2, "^$",
     "--system \"rinx\" is not one of none, rinex, survey, velloran; did you mean \"rinex\"\\?"},
    {"misspelt_lookup", {"--by", "nmae", "show", "x"}, 2, "^$", "did you mean \"name\"\\?"},
    {"extra_argument", {"show", "CR-SCIS", "extra"}, 2, "^$", "`antfac show` does not take \"extra\""},
    {"option_without_value", {"pcc", "CR-SCIS", "--el"}, 2, "^$", "option --el needs a value"},
    {"option_twice_takes_the_last", {"--table", "ALPHA", "tables", "--table", "BETA"}, 0, "\n\\* 1  BETA  ", "^$"},
    {"missing_antenna", {"show"}, 2, "^$", "`antfac show` needs ANTENNA \\(the antenna type: "},
    {"step_without_grid", {"pcc", "CR-SCIS", "--el", "1", "--az", "2", "--step", "5"}, 2, "^$",
     "--step sets the step of --grid; add --grid"},
    {"input_with_direction", {"pcc", "CR-SCIS", "--input", "-", "--el", "1", "--az", "2"}, 2, "^$",
     "--input reads its directions from the file"},
    {"help_lists_exit_statuses", {"--help"}, 0,
     "Exit status:\n  0  success\n  1  not found, or the operation failed[^\n]*\n  2  usage error[^\n]*\n"
     "  3  the antenna component did not load or start",
     "^$"},
    {"command_help", {"slant", "--help"}, 0, "--method", "^$"},
    {"plot_refuses_other_formats", {"plot", "CR-SCIS", "--out", "plot.png"}, 2, "^$",
     "--out plot\\.png: plot writes SVG, so the name must end in \\.svg"},
};

// Empty because the cases share no state: what a case needs is in its parameter, and GoogleTest
// builds a new fixture object for each one. A class of its own is still needed, to give TEST_P a
// suite name and to fix the parameter type that GetParam returns.
class CommandOutputTest : public testing::TestWithParam<CommandCase> {};

// Runs the program once for a row and judges that one run by its exit status, standard output and
// standard error. The checks are EXPECTs, so a wrong status does not hide wrong text and one
// failure report shows all that differs. For slant_method_out_of_range the argument list becomes
// --db, the fixture folder, slant, CR-SCIS, 1.5, --method, 10; the run must exit with 1, print
// nothing on standard output and say on standard error that the antenna has no method 10.
TEST_P(CommandOutputTest, PrintsAndExitsAsExpected) {
  // A reference is enough: GoogleTest keeps its own copy of the parameter for as long as the test
  // runs.
  const CommandCase& c = GetParam();
  // The database goes in front of the row's own words, so each run names its fixture, even those
  // for --help or for a missing command. Rows should set another database through their last field
  // and not with a --db of their own, or the program would be given the option twice.
  std::vector<std::string> arguments = {"--db", c.database};
  // Appended unchanged and in order. Nothing is sorted, quoted or trimmed here, since the place of
  // an option, the blanks in a name and misspelt words such as "--methd" are themselves what rows
  // test.
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  // The three results are read from this one run, so they belong together: a message on standard
  // error is checked against the status and the output of the same process. The two streams come
  // back as separate strings, which lets a row demand that one of them is empty while the other
  // holds text.
  const ProgramRun run = RunAntfac(arguments);
  // Standard error is added to the failure text because a wrong status is mostly explained there,
  // for instance by a message about a fixture that could not be read.
  EXPECT_EQ(run.status, c.status) << "stderr: " << run.err;
  // regex_search accepts a match in any place, where regex_match would demand that the pattern
  // cover the whole text. The regex is built here from the row's string, so a malformed pattern
  // throws std::regex_error, which GoogleTest by default reports as a failure of that case alone.
  // On a mismatch the whole output and the pattern are printed, since the bare true/false result
  // would say nothing about the difference.
  EXPECT_TRUE(std::regex_search(run.out, std::regex(c.outPattern)))
      << "stdout:\n" << run.out << "\ndoes not match: " << c.outPattern;
  // Checked for successful runs too, where it catches warnings that should not be there:
  // radome_fallback_not_needed_is_silent fails if the program warns although the radome asked for
  // exists. Standard output is not searched for messages, so an error printed on the wrong stream
  // fails this check as well as the one above.
  EXPECT_TRUE(std::regex_search(run.err, std::regex(c.errPattern)))
      << "stderr:\n" << run.err << "\ndoes not match: " << c.errPattern;
  // CLI11's own texts never reach the user.
  for (const char* raw : {"FAILED", "were not expected", "Run with --help", " is required\n", "required TEXT"}) {
    // A plain substring search, so the texts are literal and need no regex escapes. Their exact
    // blanks, capitals and line ends matter, because the program has similar messages of its own:
    // "a command is required; run `antfac --help`" passes, as " is required" is followed there by
    // a semicolon and not by a line break, and "run" is in lower case. A new text in the list must
    // be just as narrow, since it is searched for in the standard error of every case, whatever
    // the row's own pattern says.
    EXPECT_EQ(run.err.find(raw), std::string::npos) << "CLI11 text \"" << raw << "\" in:\n" << run.err;
  }
}

// Makes one test from each row, so a new row needs no other change. The full names have the form
// Commands/CommandOutputTest.PrintsAndExitsAsExpected/show_by_alias, and one case or a group can
// be run with --gtest_filter, for example with *folder_* for the rows on a folder of tables.
INSTANTIATE_TEST_SUITE_P(Commands, CommandOutputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& testParam) {
                           // Without this function GoogleTest would number the cases from 0, and a
                           // row inserted in the middle would rename those after it. The name is
                           // turned into a std::string because that is the type GoogleTest
                           // requires from a name generator.
                           return std::string(testParam.param.name);
                         });

}  // namespace
}  // namespace programtest
