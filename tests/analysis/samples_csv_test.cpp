// The samples file: names, then each sample's values and dose as shortest decimals.
#include "analysis/samples_csv.hpp"

#include <gtest/gtest.h>

TEST(SamplesCsv, WritesEachSampleAsShortestDecimals) {
  SampleMatrix samples{.samples = 2,
                       .columns = {{Quantity::kReleaseRate, 1}, {Quantity::kAirTemperature, 0}},
                       .columnStream = {0, 1},
                       .values = {{0.1f, 1234.5f}, {55.0f, 2.5e-7f}}};
  EXPECT_EQ(samplesCsvText(samples, std::vector<float>{9.99f, 10.0500002f}),
            "vent.1.release_rate,air_temperature_f,dose_mrem_per_year\n"
            "0.1,55,9.99\n"
            "1234.5,2.5e-07,10.05\n");
}
