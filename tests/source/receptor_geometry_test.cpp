#include "source/receptor_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/edit.hpp"
#include "core/directions.hpp"

namespace {
// The 16 compass sectors clockwise from the north, as the dialogue shows them.
const char* const kCompass[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                  "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
}  // namespace

TEST(ReceptorGeometry, ABoundaryBelongsToTheSectorClockwiseOfIt) {
  struct Case {
    double bearing;
    int sector;
  };
  const Case cases[] = {
      {0.0, 0},
      {11.249999999, 0},
      {11.25, 1},  // the boundary of N and NNE belongs to NNE
      {33.75, 2},
      {180.0, 8},
      {191.25, 9},
      {348.7499999, 15},
      {348.75, 0},  // the boundary of NNW and N belongs to N
      {359.9999999, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(sectorOf(c.bearing), c.sector) << c.bearing;
  // Every boundary, 11.25 + 22.5 k, is exact in binary and so is the arithmetic on it.
  for (int k = 0; k < 16; ++k) {
    const double boundary = 11.25 + 22.5 * k;
    EXPECT_EQ(sectorOf(boundary), (k + 1) % 16) << boundary;
    EXPECT_EQ(sectorOf(std::nextafter(boundary, 0.0)), k) << boundary;
  }
}

TEST(ReceptorGeometry, ASectorIsTheDirectionOfTheSameNameInTheFile) {
  for (int sector = 0; sector < 16; ++sector) {
    EXPECT_EQ(shortName(directionName(DWNNAM, directionOfSector(sector))), kCompass[sector]) << sector;
  }
  EXPECT_EQ(directionOfSector(8), 1);  // a receptor south of the vent: the file's data line 1
}

TEST(ReceptorGeometry, PlaneBearingsAreExactOnTheAxesAndDiagonals) {
  struct Case {
    double x;
    double y;
    double bearing;
  };
  const Case cases[] = {{0, 7, 0},   {5, 5, 45},    {7, 0, 90},    {5, -5, 135},
                        {0, -7, 180}, {-5, -5, 225}, {-7, 0, 270}, {-5, 5, 315}};
  const GridPoint vent{100.0, -200.0};
  for (const Case& c : cases) {
    const Sighting seen = planeSighting(vent, {vent.x + c.x, vent.y + c.y});
    EXPECT_EQ(seen.bearing, c.bearing) << c.x << "," << c.y;
  }
  const Sighting seen = planeSighting({0, 0}, {3, -4});
  EXPECT_EQ(seen.distance, 5.0);
  EXPECT_NEAR(seen.bearing, 180.0 - 36.86989764584402, 1e-12);
}

TEST(ReceptorGeometry, PointsEitherSideOfABoundaryFallInTheirSectors) {
  constexpr double kPi = 3.14159265358979323846;
  for (int k = 0; k < 16; ++k) {
    for (double offset : {-1e-7, 1e-7}) {
      const double degrees = 11.25 + 22.5 * k + offset;
      const GridPoint receptor{1000.0 * std::sin(degrees * kPi / 180.0), 1000.0 * std::cos(degrees * kPi / 180.0)};
      EXPECT_EQ(sectorOf(planeSighting({0, 0}, receptor).bearing), offset < 0 ? k : (k + 1) % 16) << degrees;
    }
  }
}

TEST(ReceptorGeometry, DistancesAreRoundedDownToThreeDigits) {
  struct Case {
    double metres;
    const char* written;  // 1PE9.2, as the distance file holds it
  };
  const Case cases[] = {
      {1236.0, " 1.23E+03"},
      {1239.999, " 1.23E+03"},
      {1230.0, " 1.23E+03"},
      {std::nextafter(1230.0, 0.0), " 1.22E+03"},  // a hair below a round value is below it
      {60000.0, " 6.00E+04"},
      {999.99, " 9.99E+02"},
      {1.0, " 1.00E+00"},
      {12.3, " 1.23E+01"},                       // the double nearest 12.3 lies above it
      {std::nextafter(12.3, 0.0), " 1.22E+01"},  // the one below it lies below 12.3
      {0.3, " 2.99E-01"},                        // the double nearest 0.3 lies below it
      {99999.5, " 9.99E+04"},
  };
  for (const Case& c : cases) EXPECT_EQ(edit::PE(roundedDownDistance(c.metres), 9, 2), c.written) << c.metres;
}

TEST(ReceptorGeometry, UtmPositionsOutsideTheirZoneAreRefused) {
  ASSERT_TRUE(fromUtm(500000.0, 4000000.0, 13, true).has_value());
  EXPECT_NEAR(fromUtm(500000.0, 4000000.0, 13, true)->longitude, -105.0, 1e-12);  // the zone's central meridian
  EXPECT_FALSE(fromUtm(-1.0, 4000000.0, 13, true).has_value());
  EXPECT_FALSE(fromUtm(500000.0, 9700000.0, 13, true).has_value());
  EXPECT_FALSE(fromUtm(500000.0, 4000000.0, 0, true).has_value());  // zone 0 would be the polar projection
}
