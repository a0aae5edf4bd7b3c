// `radovex wind-rose [OPTION]... FILE... --output NEW`: a wind rose file made from hourly wind
// observations, with the accounting of every record.
#pragma once

#include <cstdio>
#include <span>

#include "run/command_line.hpp"

/// The command's options, its own first, then those every command shares.
std::span<const OptionRow> windRoseOptions();

/// Does the command for the command line argv[0..argc) (argv[1] is "wind-rose"); the exit status.
int runWindRose(int argc, char* argv[], std::FILE* out, std::FILE* err);
