// The rinex command prefers the individual calibration of the header's
// serial number (ANT #) over the type mean and says which one it used, on a
// table of both (fixtures/individual) and on the NGS fixture of type means.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "tests/program/ProgramRunner.h"
#include "tests/support/ScratchDirectory.h"

namespace {

using programtest::FixturePath;
using programtest::ProgramRun;
using programtest::RunAntfac;

struct CalibrationCase {
  const char* label;
  const char* database;
  const char* serial;  // replaces the header's CR-0001
  const char* text;    // the calibration line
  const char* json;
};

class RinexCalibration : public ::testing::TestWithParam<CalibrationCase> {};

std::string Header(const std::string& serial) {
  std::ifstream in(FixturePath("rinex3.obs"), std::ios::binary);
  std::string header((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = header.find("CR-0001 ");
  header.replace(at, 7, (serial + "       ").substr(0, 7));
  return header;
}

TEST_P(RinexCalibration, SaysWhichCalibrationItUsed) {
  const CalibrationCase& c = GetParam();
  const testsupport::ScratchDirectory scratch;
  const std::string file = scratch.Write("rinex3.obs", Header(c.serial)).string();
  const std::string database = FixturePath(c.database).string();
  const ProgramRun run = RunAntfac({"--db", database, "rinex", file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::regex_search(run.out, std::regex(std::string("\ncalibration: ") + c.text + "\n$"))) << run.out;
  const ProgramRun json = RunAntfac({"--db", database, "--json", "rinex", file});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find(std::string("\"calibration\": ") + c.json), std::string::npos) << json.out;
}

INSTANTIATE_TEST_SUITE_P(
    Program, RinexCalibration,
    ::testing::Values(
        CalibrationCase{"SerialWithItsOwn", "individual", "CR-0001",
                        "individual, serial CR-0001 \\(table choke\\.atx\\)", "\"individual\""},
        CalibrationCase{"OtherSerial", "individual", "CR-0002", "type mean \\(table choke\\.atx\\)", "\"type mean\""},
        CalibrationCase{"TypeMeansOnly", "db", "CR-0001", "type mean \\(table ALPHA\\)", "\"type mean\""}),
    [](const ::testing::TestParamInfo<CalibrationCase>& param) { return std::string(param.param.label); });

}  // namespace
