// What every command beyond the dialogue shares: the options each one takes (--json, --html,
// --force, --quiet, --help) with the same meaning, reading its command line and telling its
// help, its outputs claimed at the start and put in place together, and the summary line that
// ends it on standard error.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/fd.hpp"
#include "files/output_files.hpp"
#include "run/command_line.hpp"

/// The options every command shares, as given.
struct SharedOptions {
  std::string jsonFile;   // --json: what the command found, as data, in this new file
  std::string htmlFile;   // --html: the same as a page, in this new file
  bool force = false;     // --force: replace outputs that exist (regular files only)
  bool quiet = false;     // --quiet: nothing on standard output; errors and the summary line alone
  bool showHelp = false;  // -h, --help
};

/// What a command says of itself in its help.
struct CommandHelp {
  std::string_view name;         // "wind-rose"
  std::string_view usage;        // what follows "radovex wind-rose " in the usage line
  std::string_view description;  // what it does, before the options
  std::string_view writes;       // what it writes and where, after the options
  std::string_view noPage;       // why --html is refused, for a command that writes no page; empty otherwise
};

/// The command's own option rows followed by the shared ones, whose help for --json and --html
/// says what they hold for this command.
std::vector<OptionRow> withSharedOptions(std::vector<OptionRow> own, std::string_view jsonHelp,
                                          std::string_view htmlHelp);

/// Sets one of the command's own options (its name without dashes, its value): "" when done,
/// otherwise what is wrong.
using OwnOptionSetter = std::function<std::string(std::string_view name, const std::string& value)>;

/// A command line read: the shared options and the other arguments.
struct CommandArguments {
  SharedOptions shared;
  std::vector<std::string> operands;
};

/// Reads the command line of `help.name` (argv[2] on) against `options` (made by
/// withSharedOptions), handing each of its own options to `setOwn`. The arguments, or the status
/// to exit with: after --help, 0 once the help is written on `out` (kCouldNotGoOn when it could
/// not be); after a wrong command line, said on `err`, kUsageError.
std::variant<CommandArguments, int> readCommandArguments(const CommandHelp& help, std::span<const OptionRow> options,
                                                         int argc, char* argv[], const OwnOptionSetter& setOwn,
                                                         std::FILE* out, std::FILE* err);

/// The command's help: its usage, what it does, its options, what it writes, the exit statuses.
std::string commandHelpText(const CommandHelp& help, std::span<const OptionRow> options);

/// Says "radovex: PROBLEM" on `err`, the problem escaped: it may quote names and data.
void sayProblem(std::string_view problem, std::FILE* err);

/// Writes what the command found on standard output (`out`); a reader that went away or a full
/// disk is said once on `err` and costs nothing else.
void showFindings(std::string_view text, std::FILE* out, std::FILE* err);

/// One output's bytes, written as they are made.
using OutputProducer = std::function<void(TextSink&)>;

/// The outputs of one command, all or nothing: each claimed at the start, as a new file (or with
/// --force a regular file to replace), never through a link; each written to a temporary beside
/// its name; all put in place together, or none.
class CommandOutputs {
 public:
  explicit CommandOutputs(const SharedOptions& shared) : files_(shared.force) {}

  /// An input of the command: an output that names the same file is refused, as one file named
  /// twice. A name with no file behind it is passed over.
  void holdInput(const std::string& name);

  /// Claims `name` for the output of `option` ("--json", "--output"), called `what` in the
  /// summary line ("accounting"; empty: not named there). A `dataFile` is read by the dialogue,
  /// which keeps kFileNameLength characters of a name: a longer name is refused. The problem
  /// (the command then ends with kUsageError), or "".
  std::string claim(const std::string& option, const std::string& name, const std::string& what, bool dataFile);

  /// Gives up the output of `option`, which will not be written after all.
  void release(const std::string& option);

  /// Writes every output claimed and not released with its producer (by option; a producer of
  /// an output not claimed is passed over), then puts them
  /// in place together. The status: `status` when done; otherwise, said on `err`, kCouldNotGoOn
  /// when one could not be written whole or put in place, or 128 + N when a stop signal came
  /// before they were put in place. Then the summary line, last on `err`: `done` when the
  /// outputs are in place, `notDone` otherwise, each followed by the outputs named for it.
  int finish(const std::vector<std::pair<std::string, OutputProducer>>& producers, int status, const std::string& done,
             const std::string& notDone, std::FILE* err);

  /// Gives every output up and ends with `notDone` as the summary line: the status given.
  int giveUp(int status, const std::string& notDone, std::FILE* err);

 private:
  std::string named(bool kept) const;

  OutputFiles files_;
  std::vector<std::pair<std::string, std::string>> summary_;  // option, what
};
