// A 32-bit value in the results file.
#pragma once

#include <nlohmann/json.hpp>

/// `value` as the shortest decimal that reads back to it; null when not finite. The double
/// nearest that decimal is written by the library as that decimal (or a shorter one that also
/// reads back to the same float).
nlohmann::json jsonReal(float value);
