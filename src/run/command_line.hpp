// Reading a command line GNU style from a table of options: the one reader of the dialogue's
// options and of every command's.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One option of a command line.
struct OptionRow {
  std::string_view name;   // the long name, without the dashes
  char letter = 0;         // the short form, or 0 when there is none
  std::string_view value;  // the value's name in the help ("FILE"); empty for an option without one
  std::string_view help;   // what it does, for the help (lines after the first start with \n)
};

/// An option as given: its row in the table and its value, when it takes one.
struct GivenOption {
  std::size_t row = 0;
  std::string value;
};

/// What a command line held: the options in the order given, and the other arguments.
struct GivenArguments {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
};

/// Reads `argv[first]` on: `--name`, `--name=value`, `--name value`, an unambiguous
/// abbreviation of a name, and the short forms, in any order; after `--` every argument is an
/// operand. The arguments, or the one-line message that names what is wrong (without the
/// program's name); operands are wrong unless `operandsAllowed`.
std::variant<GivenArguments, std::string> readArguments(std::span<const OptionRow> options, int argc, char* argv[],
                                                        int first, bool operandsAllowed);

/// The options part of a help text: one entry per row, as `  -h, --help         what it does`.
std::string optionsHelp(std::span<const OptionRow> options);

/// The shortest abbreviation of each option's name that selects it alone ("--rec"); the whole
/// name when no shorter one does.
std::vector<std::string> shortestAbbreviations(std::span<const OptionRow> options);

/// Writes `text` on `out` and makes sure it got there: 0, or kCouldNotGoOn (said on `err`).
int writeText(std::string_view text, std::FILE* out, std::FILE* err);

/// Says on `err` "radovex: <problem>" and where to find help, and gives the status of a wrong
/// command line. `command` is the command's name, empty for the dialogue.
int refuseCommandLine(std::string_view problem, std::string_view command, std::FILE* err);

/// The value of an option that names a file: the message when it is empty or given twice.
std::string takeFileName(std::string& field, std::string_view option, const std::string& value);

/// The exit statuses of the program and its commands, as the help texts list them.
extern const std::string_view kExitStatusHelp;
