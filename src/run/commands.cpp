/*
 * Holds the fixed table of commands, each with its name, a summary line, its option table and its
 * run function. It looks a command up by name for runCommand and lists every command for the help
 * text. namesCommand tells whether argv[1] is a command word rather than an option.
 */
#include "run/commands.hpp"

#include <algorithm>
#include <array>

#include "run/assess_command.hpp"
#include "run/distances_command.hpp"
#include "run/wind_rose_command.hpp"

namespace {
// The commands; each one's options and work live in a file of its own.
const std::array<Command, 3> kCommands{{
    {"assess", "run a whole assessment from a facility file, with no question asked", assessOptions, runAssess},
    {"wind-rose", "make a wind rose file from hourly wind observations", windRoseOptions, runWindRose},
    {"distances", "make each vent's receptor distance file from coordinates", distancesOptions, runDistances},
}};

std::span<const Command> listed() { return kCommands; }
}  // namespace

std::span<const Command> commands() { return listed(); }

const Command* findCommand(std::string_view name) {
  const auto found = std::find_if(listed().begin(), listed().end(), [name](const Command& c) { return c.name == name; });
  return found == listed().end() ? nullptr : &*found;
}

std::string commandsHelp() {
  if (listed().empty()) return {};
  std::string text = "\nCommands (radovex COMMAND --help tells more of each):\n";
  for (const Command& command : listed()) {
    std::string entry = "  " + std::string(command.name);
    // Each entry is padded to 16 columns, or two spaces past a longer name, so the summaries line
    // up. For example, "  wind-rose" has 11 characters and is padded to 16.
    entry.resize(std::max<std::size_t>(entry.size() + 2, 16), ' ');
    text += entry + std::string(command.summary) + "\n";
  }
  return text;
}

// An empty first argument, or one starting with '-', names no command.
bool namesCommand(int argc, char* argv[]) { return argc > 1 && argv[1][0] != '-' && argv[1][0] != '\0'; }

int runCommand(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  // argv[1] is read unchecked, so this is called only after namesCommand returned true.
  const Command* command = findCommand(argv[1]);
  if (command == nullptr) return refuseCommandLine("unknown command '" + std::string(argv[1]) + "'", "", err);
  return command->run(argc, argv, out, err);
}
