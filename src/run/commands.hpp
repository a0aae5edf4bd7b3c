// The commands beyond the dialogue: `radovex COMMAND [OPTION]... [ARGUMENT]...`.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "run/command_line.hpp"

/// One command: its name, what it does in a line, its options, and the work.
struct Command {
  std::string_view name;     // as typed after "radovex"
  std::string_view summary;  // one line for `radovex --help`
  std::span<const OptionRow> (*options)();
  /// Does the command for the command line argv[0..argc), argv[1] being the command's name;
  /// returns the exit status.
  int (*run)(int argc, char* argv[], std::FILE* out, std::FILE* err);
};

/// Every command, in the order `radovex --help` lists them.
std::span<const Command> commands();

/// The command of that name, or nothing.
const Command* findCommand(std::string_view name);

/// The "Commands:" part of `radovex --help`; empty when there is none.
std::string commandsHelp();

/// True when the command line names a command: its first argument is a word, not an option.
bool namesCommand(int argc, char* argv[]);

/// Runs the command the command line names (see namesCommand); an unknown one is a wrong
/// command line.
int runCommand(int argc, char* argv[], std::FILE* out, std::FILE* err);
