// The self-test run for the annual report, in a child process of its own: it changes
// directories and plays runs of its own, while the run that asks holds its scratch file, its
// report and its outputs.
#pragma once

#include <vector>

#include "outputs/annual_facts.hpp"
#include "run/self_test.hpp"

/// Plays `cases` as --self-test does, in a forked child, and says how it ended with its last
/// line; kCouldNotRun with the reason when the child could not be made, or ended other than by
/// the self-test's own statuses (a signal, an exit status it never gives).
SelfTestOutcome selfTestInChild(const std::vector<ReferenceCase>& cases);
