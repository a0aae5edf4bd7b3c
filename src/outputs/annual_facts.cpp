/*
 * Gives the word each self-test state is written as; kNotRun, and any other value, yields "not
 * run".
 */
#include "outputs/annual_facts.hpp"

std::string_view selfTestWord(SelfTestState state) {
  switch (state) {
    case SelfTestState::kPassed: return "passed";
    case SelfTestState::kFailed: return "failed";
    case SelfTestState::kCouldNotRun: return "could not run";
    case SelfTestState::kNotRun: break;
  }
  return "not run";
}
