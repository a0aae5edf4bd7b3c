// The self-test the annual report shows is played in a child: what it finds comes back, and the
// run that asked stays where it was.
#include "run/forked_self_test.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_support.hpp"

TEST(ForkedSelfTest, TellsHowTheChildEndedAndLeavesTheRunWhereItWas) {
  ScopedTempDir dir;
  const std::filesystem::path here = std::filesystem::current_path();
  const SelfTestOutcome passed = selfTestInChild(referenceCases());
  EXPECT_EQ(passed.state, SelfTestState::kPassed) << passed.detail;
  EXPECT_EQ(passed.detail, std::to_string(referenceCases().size()) + " passed, 0 failed");
  // A case whose run writes no report fails.
  const SelfTestOutcome failed = selfTestInChild({ReferenceCase{"nothing", "", {}, "a report", 0}});
  EXPECT_EQ(failed.state, SelfTestState::kFailed) << failed.detail;
  EXPECT_EQ(failed.detail, "0 passed, 1 failed");
  // No case at all: nothing was shown to work.
  EXPECT_EQ(selfTestInChild({}).state, SelfTestState::kCouldNotRun);
  EXPECT_EQ(std::filesystem::current_path(), here);
}
