// The rinex command prefers the individual calibration of the header's
// serial number (ANT #) over the type mean and says which one it used, on a
// table of both (fixtures/individual) and on the NGS fixture of type means.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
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
  const char* text;    // the calibration line and the offset that follows it
  const char* used;    // the document's calibration.used
  double offsetUpMm;   // the document's offset up of G01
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
  EXPECT_TRUE(std::regex_search(run.out, std::regex(std::string("\ncalibration: ") + c.text))) << run.out;
  const ProgramRun jsonRun = RunAntfac({"--db", database, "--json", "rinex", file});
  ASSERT_EQ(jsonRun.status, 0) << jsonRun.err;
  const nlohmann::json calibration = nlohmann::json::parse(jsonRun.out)["calibration"];
  EXPECT_EQ(calibration["used"], c.used);
  EXPECT_EQ(calibration["frequencies"][0]["code"], "G01");
  EXPECT_EQ(calibration["frequencies"][0]["offset_up_mm"], c.offsetUpMm);
}

INSTANTIATE_TEST_SUITE_P(
    Program, RinexCalibration,
    ::testing::Values(
        CalibrationCase{"SerialWithItsOwn", "individual", "CR-0001",
                        "individual, serial \"CR-0001\", of \"CHOKE_RING      SCIS\" in table \"choke\\.atx\"\n"
                        "G01: offset north 0\\.00 east 0\\.00 up 61\\.50 mm; phase centre ",
                        "individual", 61.5},
        CalibrationCase{"OtherSerial", "individual", "CR-0002",
                        "type mean of \"CHOKE_RING      SCIS\" in table \"choke\\.atx\"\n"
                        "G01: offset north 0\\.00 east 0\\.00 up 60\\.00 mm; phase centre ",
                        "type mean", 60.0},
        CalibrationCase{"TypeMeansOnly", "db", "CR-0001", "type mean of \"CHOKE_RING      SCIS\" in table \"ALPHA\"\n",
                        "type mean", 90.0}),
    [](const ::testing::TestParamInfo<CalibrationCase>& param) { return std::string(param.param.label); });

}  // namespace
