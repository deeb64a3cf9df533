// Height conversions: s = h + a; with r > 0 the vertical leg of the slant,
// negated for s < 0, failing when the slant is shorter than r; then minus v.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "AntdbTestSupport.h"
#include "antdb/MeasurementMethods.h"

namespace antdb_test {
namespace {

constexpr double kNoResult = std::numeric_limits<double>::quiet_NaN();

struct HeightCase {
  const char* name;
  double r, v, a, height;
  double expected;    // kNoResult: the conversion fails
  double tolerance;
};

// Names the case in test listings.
void PrintTo(const HeightCase& c, std::ostream* out) { *out << c.name; }

class MethodHeight : public testing::TestWithParam<HeightCase> {};

TEST_P(MethodHeight, Converts) {
  const HeightCase& c = GetParam();
  MeasurementMethodRecord method{};
  method.horizontalRadius = c.r;
  method.verticalOffset = c.v;
  method.slantOffset = c.a;
  double result = -12345.0;
  const int status = PcvConvertMethodHeight(c.height, &result, &method);
  if (std::isnan(c.expected)) {
    EXPECT_NE(status, 0);
    EXPECT_EQ(result, -12345.0) << "result written on failure";
  } else {
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(result, c.expected, c.tolerance);
  }
}

constexpr double kExact = 1e-12;  // a few operations in double precision
const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, MethodHeight,
    testing::Values(
        // The published choke-ring example (diameter 0.3810 m, ARP 0.0350 m
        // below the measuring plane), given to 0.1 mm.
        HeightCase{"PublishedChokeRing", 0.1905, 0.0350, 0.0, 1.8527, 1.8079, 5e-5},
        HeightCase{"SlantPositive", 3.0, 0.0, 1.0, 4.0, 4.0, kExact},
        HeightCase{"SlantNegative", 3.0, 0.0, 1.0, -6.0, -4.0, kExact},
        HeightCase{"SlantShorterThanRadius", 3.0, 0.0, 1.0, 1.0, kNoResult, 0},
        HeightCase{"SlantEqualToRadius", 3.0, 0.25, 0.0, 3.0, -0.25, kExact},
        HeightCase{"VerticalOffsetSubtracted", 3.0, 0.5, 1.0, 4.0, 3.5, kExact},
        HeightCase{"NoRadiusIsVertical", 0.0, 0.5, 1.0, 2.0, 2.5, kExact},
        HeightCase{"NegativeRadiusIsVertical", -1.0, 0.0, 0.0, 2.0, 2.0, kExact},
        HeightCase{"NanHeight", 3.0, 0.0, 0.0, kNoResult, kNoResult, 0},
        HeightCase{"NanHeightVertical", 0.0, 0.0, 0.0, kNoResult, kNoResult, 0},
        HeightCase{"InfiniteHeightVertical", 0.0, 0.0, 0.0, kInfinity, kNoResult, 0}),
    [](const testing::TestParamInfo<HeightCase>& param) { return std::string(param.param.name); });

TEST(AntennaHeight, ConvertsWithTheAntennasMethod) {
  ASSERT_EQ(PcvOpen(Fixture("catalogue").c_str()), 0);
  const auto one = Find("Survey", "Test one");
  ASSERT_TRUE(one);
  double result = 0.0;
  ASSERT_EQ(PcvConvertHeight(4.0, &result, &*one, 3), 0);  // r 3, v 0.5, a 1
  EXPECT_NEAR(result, 3.5, kExact);
  ASSERT_EQ(PcvConvertHeight(2.0, &result, &*one, 1), 0);  // v -0.25
  EXPECT_NEAR(result, 2.25, kExact);
  result = 7.0;
  EXPECT_NE(PcvConvertHeight(2.0, &result, &*one, 4), 0);   // not its method
  EXPECT_NE(PcvConvertHeight(2.0, &result, &*one, -1), 0);  // ids 0..9 only
  EXPECT_NE(PcvConvertHeight(2.0, &result, &*one, 10), 0);
  EXPECT_NE(PcvConvertHeight(1.0, &result, &*one, 3), 0);   // slant too short
  EXPECT_EQ(result, 7.0);
  // The method record from PcvGetMethod converts alike.
  MeasurementMethodRecord method{};
  ASSERT_EQ(PcvGetMethod(&*one, 3, &method), 0);
  ASSERT_EQ(PcvConvertMethodHeight(4.0, &result, &method), 0);
  EXPECT_NEAR(result, 3.5, kExact);
}

// The methods with their geometry, as the catalogue gives them; an antenna
// that only a table knows has the one vertical method "Vertical to ARP".
TEST(MeasurementMethods, AreTheCataloguesWithTheirGeometry) {
  ASSERT_EQ(PcvOpen(Fixture("catalogue").c_str()), 0);
  std::vector<antdb::MeasurementMethod> methods;
  ASSERT_TRUE(antdb::FindMeasurementMethods("TSTNGS1         NONE", &methods));
  ASSERT_EQ(methods.size(), 3u);
  EXPECT_EQ(methods[0].id, 3);
  EXPECT_EQ(methods[0].title, "Slant to edge");
  EXPECT_EQ(methods[0].horizontalRadius, 3.0);
  EXPECT_EQ(methods[0].verticalOffset, 0.5);
  EXPECT_EQ(methods[0].slantOffset, 1.0);
  EXPECT_EQ(methods[2].id, 1);
  EXPECT_EQ(methods[2].horizontalRadius, 0.0);
  EXPECT_EQ(methods[2].verticalOffset, -0.25);

  ASSERT_EQ(PcvOpen(Fixture("receivers.atx").c_str()), 0);
  const std::vector<AntennaRecord> antennas = Enumerate(nullptr);
  ASSERT_GT(antennas.size(), 1u);
  ASSERT_TRUE(antdb::FindMeasurementMethods(antennas[1].name, &methods)) << antennas[1].name;
  ASSERT_EQ(methods.size(), 1u);
  EXPECT_EQ(methods[0].id, 0);
  EXPECT_EQ(methods[0].title, "Vertical to ARP");
  EXPECT_EQ(methods[0].horizontalRadius, 0.0);
  methods.assign(2, antdb::MeasurementMethod{});
  EXPECT_FALSE(antdb::FindMeasurementMethods("NO SUCH ANTENNA", &methods));
  EXPECT_EQ(methods.size(), 2u) << "untouched";
}

}  // namespace
}  // namespace antdb_test
