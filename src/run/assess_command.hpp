// `radovex assess [OPTION]... FACILITY.toml`: a whole assessment from a facility file, played
// through the real dialogue with no question asked.
#pragma once

#include <cstdio>
#include <span>

#include "run/command_line.hpp"

/// The options of `radovex assess`.
std::span<const OptionRow> assessOptions();

/// Runs `radovex assess` for argv[0..argc) (argv[1] is "assess"); the exit status: the
/// dialogue's (0 complies, 1 does not, 2 ended early, 3 could not go on), 64 for the command line,
/// 65 for a refused facility file.
int runAssess(int argc, char* argv[], std::FILE* out, std::FILE* err);
