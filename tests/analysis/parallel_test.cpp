// The doses on threads: in sample order whatever the number of threads, and a failure passed on.
#include "analysis/parallel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

TEST(EvaluateSamples, GivesTheSameDosesOnOneThreadAndOnSeveral) {
  const auto dose = [](std::size_t i) { return std::sqrt(static_cast<float>(i)) * 1.5f; };
  // 10007 is prime, so neither 2 nor 5 threads can split it into equal shares.
  const std::vector<float> one = evaluateSamples(10007, dose, 1);
  ASSERT_EQ(one.size(), 10007u);
  for (std::size_t i = 0; i < one.size(); ++i) ASSERT_EQ(one[i], dose(i)) << i;
  // The doses must equal the one-thread doses exactly, so each dose has to land at its own sample
  // index whatever thread computed it.
  EXPECT_EQ(evaluateSamples(10007, dose, 2), one);
  EXPECT_EQ(evaluateSamples(10007, dose, 5), one);
  EXPECT_TRUE(evaluateSamples(0, dose, 2).empty());
  EXPECT_GE(defaultJobCount(), 1u);
}

TEST(EvaluateSamples, PassesOnAFailure) {
  const auto failing = [](std::size_t i) -> float {
    if (i == 777) throw std::runtime_error("sample 777");
    return 1.0f;
  };
  // The inner catch checks that the worker's exception arrives with its own message. It then
  // rethrows so EXPECT_THROW still sees a runtime_error.
  EXPECT_THROW(
      {
        try {
          evaluateSamples(5000, failing, 2);
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "sample 777");
          throw;
        }
      },
      std::runtime_error);
}
