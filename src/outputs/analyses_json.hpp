// How sure the verdict is, as data: the `sensitivity` and `uncertainty` members of the results.
#pragma once

#include <nlohmann/json.hpp>

#include "outputs/results.hpp"

/// The `sensitivity` member: the pass's dose, each input it uses with its swing and where the
/// verdict changes, and the inputs it does not use.
nlohmann::json sensitivityJson(const SensitivityResult& result);

/// The `uncertainty` member: how the samples were drawn, each input's distribution as given and
/// as set against the pass, the doses' statistics and each input's influence.
nlohmann::json uncertaintyJson(const UncertaintyResult& result, const UncertaintyFile& file);
