// The facility file: TOML, read and checked whole before any screen or file, so that a facility
// that the dialogue would refuse, or that says more or less than the run uses, is refused with
// the file, the line, the key and the rule.
#pragma once

#include <string>
#include <string_view>

#include "run/facility.hpp"

/// Reads the facility file's text; `path` names it in refusals. Checks the keys (none unknown,
/// each of its type, the ones the chosen levels need and no other), every value against the
/// limits the questions keep and the rules between values, and the lengths the dialogue keeps.
/// Throws InputError. The files it names are not read here (see checkNamedFiles).
Facility parseFacility(std::string_view text, const std::string& path);

/// Reads the facility file `path` whole and parses it; a file that cannot be read throws
/// InputError too.
Facility readFacility(const std::string& path);
