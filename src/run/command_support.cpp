/*
 * Reads a command's line, with the shared options after its own, and carries the command's outputs
 * from claim to commit. readCommandArguments sends each option either to setShared or to the
 * command's own setter, keeps the first problem, and answers --help ahead of any problem.
 * CommandOutputs pairs an OutputFiles with summary_, a list of successful claims by option with
 * their summary names. Outputs are claimed, and may be released, before finish writes each one
 * through its producer and commits them all together. Otherwise giveUp abandons them, and the
 * summary line, built by named, ends the run on standard error.
 */
#include "run/command_support.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/exit_status.hpp"
#include "core/stop_signal.hpp"
#include "core/text.hpp"
#include "files/files.hpp"

namespace {
// The shared rows' names; their order in every command's table is this one.
constexpr std::string_view kJson = "json";
constexpr std::string_view kHtml = "html";
constexpr std::string_view kForce = "force";
constexpr std::string_view kQuiet = "quiet";
constexpr std::string_view kHelp = "help";

// For --json and --html the result is takeFileName's problem. A command with noPage set gets that
// text for --html instead. Flags are only set to true and return "", so a flag given twice raises
// no problem.
std::string setShared(SharedOptions& shared, const CommandHelp& help, std::string_view name, const std::string& value) {
  if (name == kJson) return takeFileName(shared.jsonFile, kJson, value);
  if (name == kHtml) {
    if (!help.noPage.empty()) return std::string(help.noPage);
    return takeFileName(shared.htmlFile, kHtml, value);
  }
  if (name == kForce) shared.force = true;
  if (name == kQuiet) shared.quiet = true;
  if (name == kHelp) shared.showHelp = true;
  return {};
}

// Routing is by name alone, so a command's own row named like one of these would be handled here
// as shared.
bool isShared(std::string_view name) {
  return name == kJson || name == kHtml || name == kForce || name == kQuiet || name == kHelp;
}
}  // namespace

// Only --help gets a short letter, 'h'. The rows go after the command's own in the order of the
// names above.
std::vector<OptionRow> withSharedOptions(std::vector<OptionRow> own, std::string_view jsonHelp,
                                          std::string_view htmlHelp) {
  own.push_back({kJson, 0, "FILE", jsonHelp});
  own.push_back({kHtml, 0, "FILE", htmlHelp});
  own.push_back({kForce, 0, "", "replace outputs that exist (regular files only)"});
  own.push_back({kQuiet, 0, "", "show only errors and the summary line"});
  own.push_back({kHelp, 'h', "", "show this help and exit"});
  return own;
}

std::variant<CommandArguments, int> readCommandArguments(const CommandHelp& help, std::span<const OptionRow> options,
                                                         int argc, char* argv[], const OwnOptionSetter& setOwn,
                                                         std::FILE* out, std::FILE* err) {
  // Parsing starts at argv[2], past the program name and the command's name.
  std::variant<GivenArguments, std::string> read = readArguments(options, argc, argv, 2, true);
  if (const std::string* problem = std::get_if<std::string>(&read)) return refuseCommandLine(*problem, help.name, err);
  GivenArguments& given = std::get<GivenArguments>(read);
  CommandArguments arguments{.shared = {}, .operands = std::move(given.operands)};
  std::string problem;
  // Every option is applied even after a problem, so a --help later on the line still sets
  // showHelp. Only the first problem is kept, because once problem is non-empty later ones are
  // dropped.
  for (const GivenOption& option : given.options) {
    const std::string_view name = options[option.row].name;
    std::string wrong = isShared(name) ? setShared(arguments.shared, help, name, option.value) : setOwn(name, option.value);
    if (problem.empty()) problem = std::move(wrong);
  }
  // --help is answered whatever else the line holds.
  if (arguments.shared.showHelp) return writeText(commandHelpText(help, options), out, err);
  if (!problem.empty()) return refuseCommandLine(problem, help.name, err);
  return arguments;
}

std::string commandHelpText(const CommandHelp& help, std::span<const OptionRow> options) {
  return "Usage: radovex " + std::string(help.name) + " " + std::string(help.usage) + "\n\n" +
         std::string(help.description) + "\nOptions:\n" + optionsHelp(options) + "\n" + std::string(help.writes) +
         "\n" + std::string(kExitStatusHelp);
}

void sayProblem(std::string_view problem, std::FILE* err) {
  std::fputs(("radovex: " + escapedForTerminal(problem) + "\n").c_str(), err);
}

void showFindings(std::string_view text, std::FILE* out, std::FILE* err) {
  // Names and texts from the files stand in the table: each line is escaped, as on standard error.
  std::string shown;
  // Each line is escaped on its own, so the newlines between lines survive. With no trailing
  // newline, find gives npos and min clamps it to size, so the last piece still gets one. For
  // example, "a\nb\n" and "a\nb" both yield "a\n" and "b\n", with no empty third line.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    shown += escapedForTerminal(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  std::fwrite(shown.data(), 1, shown.size(), out);
  // fflush pushes buffered bytes out so that a failed write shows here. errno is taken before
  // fprintf can change it, and only a message results.
  if (std::fflush(out) != 0 || std::ferror(out) != 0) {
    const int error = errno;
    std::fprintf(err, "radovex: standard output could not be written (%s); the outputs are not affected.\n",
                 std::strerror(error));
  }
}

void CommandOutputs::holdInput(const std::string& name) {
  // A name that identityOf cannot resolve is skipped. Otherwise files_ holds its identity, so a
  // later claim of the same file is refused.
  if (const std::optional<FileIdentity> input = identityOf(name)) files_.holdElsewhere("the input '" + name + "'", *input);
}

std::string CommandOutputs::claim(const std::string& option, const std::string& name, const std::string& what,
                                  bool dataFile) {
  // This check comes before files_.claim, so a name one character over kFileNameLength claims
  // nothing.
  if (dataFile && name.size() > kFileNameLength) {
    return option + ": the name '" + name + "' has " + std::to_string(name.size()) +
           " characters, and the dialogue keeps " + std::to_string(kFileNameLength) +
           " of a file name: choose a shorter one";
  }
  std::string problem = files_.claim(option, name);
  // Only a successful claim enters summary_, which finish consults to decide which producers run.
  // An entry with an empty `what` is kept but left out of the summary line.
  if (problem.empty()) summary_.emplace_back(option, what);
  return problem;
}

void CommandOutputs::release(const std::string& option) {
  files_.release(option);
  std::erase_if(summary_, [&](const auto& named) { return named.first == option; });
}

// Gives "; WHAT NAME" for each summary entry with a non-empty what, finding the name in
// files_.claimed() by option, in the order of the claims. For example, "survey" for out.json with
// kept false gives "; survey out.json not written".
std::string CommandOutputs::named(bool kept) const {
  std::string text;
  for (const auto& [option, what] : summary_) {
    if (what.empty()) continue;
    for (const auto& [claimedOption, name] : files_.claimed()) {
      if (claimedOption == option) text += "; " + what + " " + name + (kept ? "" : " not written");
    }
  }
  return text;
}

int CommandOutputs::finish(const std::vector<std::pair<std::string, OutputProducer>>& producers, int status,
                           const std::string& done, const std::string& notDone, std::FILE* err) {
  std::string failed;
  for (const auto& producer : producers) {
    // Named apart, not bound: a lambda below takes the option (clang 14 captures no binding).
    const std::string& option = producer.first;
    const OutputProducer& produce = producer.second;
    // The stop signal is checked before each output, so a signal that arrives mid-list writes
    // nothing further. A producer whose option was never claimed, or was released, is skipped.
    if (stopSignal() != 0) break;
    if (std::none_of(summary_.begin(), summary_.end(), [&](const auto& claimed) { return claimed.first == option; })) continue;
    std::string why;
    // The first write failure ends the loop, and its message names the file claimed for that
    // option.
    if (!files_.write(option, produce, why)) {
      for (const auto& [claimedOption, name] : files_.claimed()) {
        if (claimedOption == option) failed = option + " '" + name + "' could not be written: " + why;
      }
      break;
    }
  }
  // A signal decides the status only when no write failed, and then nothing is committed.
  if (failed.empty() && stopSignal() != 0) {
    sayProblem("stopped by signal " + std::to_string(stopSignal()) + "; no output was kept", err);
    return giveUp(signalStatus(stopSignal()), notDone, err);
  }
  // Commit runs only after every write succeeded, and a commit problem is reported like a write
  // failure.
  if (failed.empty()) failed = files_.commit();
  if (failed.empty()) {
    std::fputs((escapedForTerminal(done + named(true)) + "\n").c_str(), err);
    return status;
  }
  sayProblem(failed + "; no output was kept", err);
  return giveUp(kCouldNotGoOn, notDone, err);
}

int CommandOutputs::giveUp(int status, const std::string& notDone, std::FILE* err) {
  // The line is built before files_.abandon() runs, so named still reads the claims as they stood.
  const std::string line = escapedForTerminal(notDone + named(false)) + "\n";
  files_.abandon();
  std::fputs(line.c_str(), err);
  return status;
}
