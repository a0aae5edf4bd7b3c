// The inputs outside the usual range as the page lists them: each flag's note, and under it what
// set it.
#pragma once

#include <string>

#include "core/unusual.hpp"

/// What set one flag, in words: the vent or the direction, the value with its unit, and after a
/// warning the value kept ("Vent 2: warned at 5000 m, changed to 4 m").
std::string unusualEventText(const UnusualEvent& event);

/// The section "Inputs outside the usual range": one item per flag set, with its note as the
/// report writes it and a list of the values that set it.
std::string unusualSection(const UnusualInputs& UNUSL);
