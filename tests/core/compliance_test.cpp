/*
 * Checks that decideCompliance rounds the dose in place to three significant digits and judges the
 * rounded value: 10.04 becomes 10.0 and complies, while 10.06 becomes 10.1 and fails.
 */
#include "core/compliance.hpp"

#include <gtest/gtest.h>

TEST(DecideCompliance, IsTakenOnTheDoseRoundedToThreeDigits) {
  struct Case {
    float dose, rounded;
    bool complies;
  };
  const Case cases[] = {{10.04f, 10.0f, true}, {10.06f, 10.1f, false}, {10.0f, 10.0f, true}, {9.996f, 10.0f, true},
                        {0.04236f, 0.0424f, true}};
  for (const Case& c : cases) {
    float dose = c.dose;
    EXPECT_EQ(decideCompliance(dose), c.complies) << c.dose;
    EXPECT_EQ(dose, c.rounded) << c.dose;
  }
}
