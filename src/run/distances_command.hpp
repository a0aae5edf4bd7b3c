// `radovex distances [OPTION]... VENTS.csv RECEPTORS.csv --output-dir DIR`: each vent's receptor
// distance file made from the coordinates of the vents and the receptors around them.
#pragma once

#include <cstdio>
#include <span>

#include "run/command_line.hpp"

/// The command's options, its own first, then those every command shares.
std::span<const OptionRow> distancesOptions();

/// Does the command for the command line argv[0..argc) (argv[1] is "distances"); the exit status.
int runDistances(int argc, char* argv[], std::FILE* out, std::FILE* err);
