// The statistics of the doses, on cases worked by hand; check_statistics.py checks them on
// larger samples against NumPy and SciPy.
#include "analysis/statistics.hpp"

#include <gtest/gtest.h>

#include <cmath>

TEST(DoseStatistics, WilsonIntervals) {
  struct Case {
    std::size_t count, of;
    double low, high;
  };
  // Wilson score intervals at 95 %, from SciPy's binomtest.
  const Case cases[] = {{0, 10, 0.0, 0.2775328}, {5, 10, 0.2365931, 0.7634069}, {10, 10, 0.7224672, 1.0}, {3, 1000, 0.0010208, 0.0087830}};
  for (const Case& c : cases) {
    const Proportion p = wilsonProportion(c.count, c.of);
    EXPECT_EQ(p.value, static_cast<double>(c.count) / static_cast<double>(c.of));
    EXPECT_NEAR(p.low, c.low, 5e-8) << c.count << "/" << c.of;
    EXPECT_NEAR(p.high, c.high, 5e-8) << c.count << "/" << c.of;
  }
}

TEST(DoseStatistics, PercentilesInterpolateBetweenOrderStatistics) {
  const std::vector<double> sorted{1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(percentile(sorted, 50.0), 2.5);
  EXPECT_DOUBLE_EQ(percentile(sorted, 5.0), 1.15);
  EXPECT_DOUBLE_EQ(percentile(sorted, 99.0), 3.97);
  EXPECT_EQ(percentile(sorted, 100.0), 4.0);
  EXPECT_EQ(percentile(std::vector<double>{7.0}, 95.0), 7.0);
}

TEST(DoseStatistics, TiesShareTheirAverageRank) {
  EXPECT_EQ(averageRanks(std::vector<double>{3.0, 1.0, 3.0, 2.0, 3.0}), (std::vector<double>{4.0, 1.0, 4.0, 2.0, 4.0}));
}

TEST(DoseStatistics, SummarizesTheDoses) {
  const std::vector<float> doses{8.0f, 12.0f, 10.0f, 10.04f, 10.06f, 9.0f};
  // Over the limit once rounded to a tenth here: 12 and 10.06 (10.1).
  const DoseStatistics stats = summarizeDoses(doses, [](float d) { return std::round(d * 10.0f) > 100.0f; }, {});
  EXPECT_EQ(stats.samples, 6u);
  EXPECT_EQ(stats.exceeding.count, 2u);
  EXPECT_NEAR(stats.mean, 59.1 / 6.0, 1e-6);
  EXPECT_NEAR(stats.sd, 1.33193, 1e-5);
  EXPECT_NEAR(stats.p50, 10.02, 1e-6);
}

TEST(DoseStatistics, RanksTheInputsByTheirPartialCorrelation) {
  // The dose rises with a, falls a little with b, and c plays no part; d never varies.
  std::vector<float> a, b, c, d, doses;
  for (int i = 0; i < 50; ++i) {
    a.push_back(static_cast<float>((i * 17) % 50));
    b.push_back(static_cast<float>((i * 29) % 50));
    c.push_back(static_cast<float>((i * 31) % 50));
    d.push_back(1.0f);
    doses.push_back(10.0f * a.back() - b.back());
  }
  const DoseStatistics stats = summarizeDoses(doses, [](float) { return false; }, {a, b, c, d});
  ASSERT_EQ(stats.influences.size(), 4u);
  EXPECT_EQ(stats.influences[0].input, 0u);
  EXPECT_GT(*stats.influences[0].prcc, 0.9);
  EXPECT_GT(*stats.influences[0].srrc, 0.9);
  EXPECT_EQ(stats.influences[1].input, 1u);
  EXPECT_LT(*stats.influences[1].prcc, -0.1);
  EXPECT_EQ(stats.influences[2].input, 2u);
  // An input that does not vary has no coefficient, and comes last.
  EXPECT_EQ(stats.influences[3].input, 3u);
  EXPECT_FALSE(stats.influences[3].prcc);
  EXPECT_FALSE(stats.influences[3].srrc);
}

TEST(DoseStatistics, OneInputThatDecidesTheDoseCorrelatesFully) {
  // One uncertain release rate: the dose's ranks are the rate's.
  const std::vector<float> rate{3.0f, 1.0f, 2.0f, 5.0f, 4.0f};
  std::vector<float> doses;
  for (float q : rate) doses.push_back(0.5f * q);
  const std::vector<InputInfluence> influences = rankInfluences(doses, {rate});
  EXPECT_DOUBLE_EQ(*influences[0].prcc, 1.0);
  EXPECT_DOUBLE_EQ(*influences[0].srrc, 1.0);
  // A dose that never changes leaves nothing defined.
  EXPECT_FALSE(rankInfluences(std::vector<float>(5, 1.0f), {rate})[0].prcc);
}
