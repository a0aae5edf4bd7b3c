// The page's sections on how sure the verdict is: the sensitivity and the uncertainty.
#pragma once

#include <string>

#include "outputs/results.hpp"

/// "How the dose moves with each input": the tornado of the widest swings, a table of every input
/// with its swing and where the verdict changes, and the inputs not used.
std::string sensitivitySection(const SensitivityResult& result);

/// "How sure the verdict is": the chance of exceeding the limit with its interval, the doses'
/// statistics beside the run's own dose, the histogram with its cumulative curve, the inputs'
/// rank correlations, and every distribution with its note, the seed, the method and the count.
std::string uncertaintySection(const UncertaintyResult& result, const UncertaintyFile& file);
