// Each command of the antfac program run against the fixture database: its
// text output, its messages and its exit status, as a table of cases.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/program/ProgramRunner.h"

namespace programtest {
namespace {

struct CommandCase {
  const char* name;
  std::vector<std::string> arguments;  // after --db <fixture database>
  int status;
  const char* outPattern;  // ECMAScript regex searched in standard output
  const char* errPattern;  // ... and in standard error
};

std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

const std::string kDb = FixturePath("db").string();

const CommandCase kCases[] = {
    // show, and every way of naming an antenna.
    {"show_by_alias", {"show", "CR-SCIS"}, 0,
     "0 name: CHOKE_RING      SCIS\n1 long name: Choke ring fixture SCIS\n"
     "2 manufacturer: Fixture Works\n[^]*8 long name without suffix: Choke ring fixture\n"
     "unknown antenna: no\nmeasurement methods:\n  0  id 255  Antenna Phase Center\n"
     "  1  id 0  Vertical to ARP\n  2  id 1  Slant to radome edge\n"
     "default method: 0\nphase-centre method: 1\nphase-centre entry: 255\n",
     "^$"},
    {"show_by_name", {"show", "--by", "name", "TESTANT1        NONE"}, 0,
     "0 name: TESTANT1        NONE\n[^]*phase variation data: yes\nvariation grid: yes\n", "^$"},
    {"show_blank_radome_is_none", {"show", "--by", "name", "TESTANT2        NONE"}, 0,
     "0 name: TESTANT2        NONE\n", "^$"},
    {"show_by_number", {"show", "--by", "number", "1"}, 0, "0 name: CHOKE_RING      SCIS\n", "^$"},
    {"show_by_code_uses_two_bytes", {"show", "--by", "code", "CRX"}, 0,
     "0 name: CHOKE_RING      SCIS\n", "^$"},
    {"show_with_other_suffix", {"show", "TESTANT1        NONE", "--suffix", "SCIS"}, 0,
     "0 name: TESTANT1        SCIS\n", "^$"},
    {"show_unknown_name", {"show", "unknown"}, 0,
     "0 name: Unknown Ext\n1 long name: Unknown External\n[^]*unknown antenna: yes\n", "^$"},
    {"show_without_variations", {"show", "--by", "name", "BASE_PLATE"}, 0,
     "phase variation data: no\nvariation grid: no\n", "^$"},
    {"show_not_found", {"show", "NO SUCH ANTENNA"}, 1, "^$",
     "no antenna \"NO SUCH ANTENNA\" found by alias in naming system none; run `antfac list`"},
    {"show_suffix_not_found", {"show", "CR-SCIS", "--suffix", "XXXX"}, 1, "^$",
     "found by alias with suffix \"XXXX\""},
    {"show_number_not_found", {"show", "--by", "number", "999"}, 1, "^$", "found by number"},
    {"show_code_not_found", {"show", "--by", "code", "ZZ"}, 1, "^$", "found by code"},
    {"show_in_other_system", {"--system", "velloran", "show", "TESTANT1        NONE"}, 1, "^$",
     "in naming system Velloran"},

    // list
    {"list_every_antenna", {"list"}, 0,
     "CHOKE_RING      SCIS +Choke ring fixture SCIS\n[^]*TESTANT1        NONE +[^]*"
     "TESTANT1        SCIS +",
     "^$"},
    {"list_velloran", {"--system", "velloran", "list"}, 0, "(^|\n)Base plate +Base plate fixture\n", "^$"},

    // heights: the published choke-ring example.
    {"slant_to_vertical", {"slant", "CR-SCIS", "1.8527", "--method", "1"}, 0,
     "CHOKE_RING      SCIS: SlantToVertical\\(1\\.8527, method 1\\) = 1\\.8429\n", "^$"},
    {"slant_phase_centre_entry", {"slant", "CR-SCIS", "1.8527", "--method", "255"}, 0,
     "= 1\\.8177\n", "^$"},
    {"slant_shorter_than_radius", {"slant", "CR-SCIS", "0.1", "--method", "1"}, 1, "^$",
     "SlantToVertical failed for antenna \"CHOKE_RING      SCIS\" with height 0\\.1000 and method 1"},
    {"slant_method_out_of_range", {"slant", "CR-SCIS", "1.5", "--method", "10"}, 1, "^$",
     "SlantToVertical failed"},
    {"convert_height", {"convert", "CR-SCIS", "1.8527", "--method", "1"}, 0,
     "ConvertHeight\\(1\\.8527, method 1\\) = 1\\.8079\n", "^$"},
    {"convert_method_record", {"convert", "CR-SCIS", "1.8527", "--method", "1", "--method-record"},
     0, "ConvertMethodHeight\\(1\\.8527, method 1\\) = 1\\.8079\n", "^$"},
    {"convert_default_method", {"convert", "CR-SCIS", "1.5"}, 0,
     "ConvertHeight\\(1\\.5000, method -1\\) = 1\\.5000\n", "^$"},
    {"convert_unknown_method", {"convert", "CR-SCIS", "1.5", "--method", "7"}, 1, "^$",
     "ConvertHeight failed"},

    // phase-centre corrections (exact values are checked in the JSON tests).
    {"pcc_direction", {"pcc", "TESTANT1        NONE", "--el", "45", "--az", "0"}, 0,
     "at elevation 45\\.00 deg, azimuth 0\\.00 deg:\ncorrection1 0\\.073282 m\n"
     "correction2 0\\.075853 m\n",
     "^$"},
    {"pcc_grid", {"pcc", "TESTANT1        NONE", "--grid", "--step", "30"}, 0,
     "elevation  azimuth  correction1  correction2\n0\\.00  0\\.00  [^]*\n90\\.00  330\\.00  "
     "0\\.100000  0\\.120000\n$",
     "^$"},
    {"pcc_without_variations", {"pcc", "--by", "name", "BASE_PLATE", "--el", "45", "--az", "0"}, 1, "^$",
     "antenna \"BASE_PLATE\" has no phase-centre variations in table \"ALPHA\"; choose another"},
    {"pcc_table_by_name", {"--table", "BETA", "pcc", "TESTANT1        NONE", "--el", "90", "--az", "0"},
     0, "correction1 0\\.050000 m\ncorrection2 0\\.070000 m\n", "^$"},
    {"pcc_table_by_index", {"--table", "1", "pcc", "TESTANT1        NONE", "--el", "90", "--az", "0"},
     0, "correction1 0\\.050000 m\n", "^$"},
    {"pcc_antenna_not_in_table", {"--table", "BETA", "pcc", "CR-SCIS", "--el", "90", "--az", "0"}, 1,
     "^$", "in table \"BETA\""},

    // tables and strings
    {"tables", {"tables"}, 0,
     "^\\* 0  ALPHA  G01/G02  flag 1  Fixture table alpha\n  1  BETA  G01/G02  flag 0  Fixture table beta\n$",
     "^$"},
    {"tables_after_select", {"--table", "BETA", "tables"}, 0, "\n\\* 1  BETA  G01/G02  flag 0", "^$"},
    {"table_unknown_name", {"--table", "GAMMA", "tables"}, 1, "^$",
     "no phase-centre table is named \"GAMMA\"; run `antfac tables`"},
    {"table_index_out_of_range", {"--table", "7", "tables"}, 1, "^$",
     "could not select phase-centre table 7"},
    {"strings", {"strings"}, 0,
     "^19950  Quellon Phase Center Table \\(PCT\\)\n19951  NGS Phase Center Table\n"
     "19952  Antenna Phase Center\n$",
     "^$"},

    // RINEX headers
    {"rinex2", {"rinex", FixturePath("rinex2.obs").string()}, 0,
     "\\(RINEX 2\\.11\\)\nantenna type: \"TESTANT1        NONE\" serial \"4711\" \\(line 6\\)\n"
     "antenna: TESTANT1        NONE\n[^]*delta H/E/N: 1\\.2345 0\\.0100 -0\\.0200 m\n"
     "ARP height above marker: 1\\.2345 m\n",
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
    {"unknown_command", {"frobnicate"}, 2, "^$", "not expected: frobnicate"},
    {"bad_naming_system", {"--system", "galactic", "list"}, 2, "^$", "--system"},
    {"bad_lookup", {"--by", "colour", "show", "x"}, 2, "^$", "--by"},
    {"number_not_a_number", {"show", "--by", "number", "one"}, 2, "^$",
     "--by number needs a whole antenna number, not \"one\""},
    {"suffix_needs_alias", {"show", "--by", "name", "--suffix", "NONE", "x"}, 2, "^$",
     "--suffix resolves the antenna by alias"},
    {"slant_without_height", {"slant", "CR-SCIS"}, 2, "^$", "HEIGHT"},
    {"height_not_a_number", {"slant", "CR-SCIS", "tall"}, 2, "^$", "HEIGHT"},
    {"pcc_without_direction", {"pcc", "CR-SCIS"}, 2, "^$", "--el DEG --az DEG\\) or --grid"},
    {"pcc_elevation_alone", {"pcc", "CR-SCIS", "--el", "10"}, 2, "^$", "--az"},
    {"pcc_grid_and_direction", {"pcc", "CR-SCIS", "--grid", "--el", "1", "--az", "2"}, 2, "^$",
     "excludes"},
    {"pcc_step_zero", {"pcc", "CR-SCIS", "--grid", "--step", "0"}, 2, "^$", "--step must be"},
    {"plot_without_out", {"plot", "CR-SCIS"}, 2, "^$", "--out"},
    {"help", {"--help"}, 0, "COMMAND|SUBCOMMAND", "^$"},
};

class CommandOutputTest : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandOutputTest, PrintsAndExitsAsExpected) {
  const CommandCase& c = GetParam();
  std::vector<std::string> arguments = {"--db", kDb};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const ProgramRun run = RunAntfac(arguments);
  EXPECT_EQ(run.status, c.status) << "stderr: " << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(c.outPattern)))
      << "stdout:\n" << run.out << "\ndoes not match: " << c.outPattern;
  EXPECT_TRUE(std::regex_search(run.err, std::regex(c.errPattern)))
      << "stderr:\n" << run.err << "\ndoes not match: " << c.errPattern;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandOutputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CommandCase>& testParam) {
                           return std::string(testParam.param.name);
                         });

}  // namespace
}  // namespace programtest
