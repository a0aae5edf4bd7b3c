/*
 * Runs the wind-rose command. setOption first parses the options into a WindRoseCommandLine, and
 * the command line is then checked as a whole. The outputs are claimed before any observation is
 * read, and signals are handled only after the command line is accepted. buildHourlyWindRose reads
 * the observation files; the accounting of their records is shown, and the rose file, JSON and
 * HTML are handed as producers to the same CommandOutputs. Every ending after the claim goes
 * through finish or giveUp on that object, with the rose output released when the data gives no
 * rose.
 */
#include "run/wind_rose_command.hpp"

#include <new>
#include <optional>
#include <vector>

#include "core/exit_status.hpp"
#include "core/memory_reserve.hpp"
#include "meteo/hourly_wind_rose.hpp"
#include "outputs/wind_rose_page.hpp"
#include "run/command_support.hpp"
#include "run/dialogue.hpp"
#include "run/hourly_page.hpp"

namespace {
// The command's help; its name is also what refuseCommandLine is given when a command line is
// refused.
constexpr CommandHelp kHelp = {
    .name = "wind-rose",
    .usage = "[OPTION]... FILE... --output NEW",
    .description =
        "Makes the wind rose file the second level reads (F at the wind rose question)\n"
        "from hourly wind observations of one station: ISD-Lite files, an ASOS CSV\n"
        "export, or a tower's own CSV (--direction-column, --speed-column,\n"
        "--speed-unit); a file ending in .gz is read as gzip. Several files (years) are\n"
        "read in the order named; for an hour in two files the first wins. Each record\n"
        "is counted in one class: unreadable, outside the period, another observation of\n"
        "an hour already used, missing, calm, no direction, used. Calm and used hours\n"
        "make the rose.\n",
    .writes =
        "Writes NEW, a wind rose file in meters/s (a new file of at most 40 characters,\n"
        "as the dialogue keeps file names), and the accounting of every record on\n"
        "standard output; warnings and errors on standard error, the summary line last.\n"
        "The outputs are written whole or not at all. When the data gives no wind rose\n"
        "(status 65), --json and --html still say why.\n",
    .noPage = {},
};

constexpr std::string_view kOutput = "output";
// Passed to finish as the line for outputs not written, and also as the whole summary when the
// rose is refused.
const std::string kNotWritten = "radovex: no wind rose written";

// The names the command was given, beyond the hourly options.
struct WindRoseCommandLine {
  HourlyOptions options;
  std::string output;
};

// The command's own --output is taken here; every other option name is handed to setHourlyOption.
std::string setOption(WindRoseCommandLine& line, std::string_view name, const std::string& value) {
  if (name == kOutput) return takeFileName(line.output, kOutput, value);
  return setHourlyOption(line.options, name, value);
}

// What is wrong with the command line beyond its options one by one, or "".
std::string commandLineProblem(const WindRoseCommandLine& line, const CommandArguments& arguments) {
  // Checks run in order and the first problem found is returned: the hourly options, then at least
  // one observation file, then an --output name.
  if (std::string problem = checkHourlyOptions(line.options); !problem.empty()) return problem;
  if (arguments.operands.empty()) return "no observation file named";
  if (line.output.empty()) return "--output NEW names the new wind rose file to write";
  return {};
}

std::string claimOutputs(CommandOutputs& outputs, const WindRoseCommandLine& line, const CommandArguments& arguments) {
  // Every observation file is held before any output is claimed. --output is claimed first, then
  // the JSON and HTML files only when named, stopping at the first problem.
  for (const std::string& file : arguments.operands) outputs.holdInput(file);
  std::string problem = outputs.claim("--output", line.output, "", true);
  if (problem.empty() && !arguments.shared.jsonFile.empty()) {
    problem = outputs.claim("--json", arguments.shared.jsonFile, "accounting", false);
  }
  if (problem.empty() && !arguments.shared.htmlFile.empty()) {
    problem = outputs.claim("--html", arguments.shared.htmlFile, "page", false);
  }
  return problem;
}

// The accounting on standard output, its warnings on standard error; neither with --quiet.
void showAccounting(const HourlyAccounting& a, const SharedOptions& shared, std::FILE* out, std::FILE* err) {
  if (shared.quiet) return;
  showFindings(accountingTable(a), out, err);
  for (const std::string& warning : a.warnings) sayProblem("warning: " + warning, err);
}

// The producers of the accounting's outputs, the rose file's among them when there is a rose.
std::vector<std::pair<std::string, OutputProducer>> producers(const HourlyAccounting& a, const std::optional<WindRose>& rose,
                                                              const std::string& output, const std::string& refusal) {
  std::vector<std::pair<std::string, OutputProducer>> made;
  // The rose file's text is built here and captured by value, so this producer needs nothing else
  // to stay alive.
  if (rose) made.emplace_back("--output", [text = hourlyWindRoseFileText(*rose)](TextSink& sink) { sink.write(text); });
  // This captures the accounting by reference, so it must outlive the producers until finish
  // returns: `made` in the try block, or the caught exception's accounting in its handler.
  made.emplace_back("--json", [&a](TextSink& sink) { sink.write(accountingJson(a)); });
  // The page gets the rose (absent after a refusal), the output name and the refusal reason, each
  // copied into the producer.
  made.emplace_back("--html", [&a, rose, output, refusal](TextSink& sink) {
    writeWindRosePage(hourlyWindRosePage(a, rose, output, refusal), sink);
  });
  return made;
}

int makeWindRose(const WindRoseCommandLine& line, const CommandArguments& arguments, CommandOutputs& outputs,
                 std::FILE* out, std::FILE* err) {
  const SharedOptions& shared = arguments.shared;
  try {
    // Reads the operands in the order named; any failure comes out as one of the exceptions below,
    // each ending the command with its own status.
    const HourlyWindRose made = buildHourlyWindRose(arguments.operands, line.options);
    showAccounting(made.accounting, shared, out, err);
    const std::optional<WindRose> rose = made.rose;
    // finish gets the producers, the status kComplies, the summary line naming the output, and the
    // line used for outputs not written.
    return outputs.finish(producers(made.accounting, rose, line.output, {}), kComplies,
                          windRoseSummaryLine(made.accounting, line.output), kNotWritten, err);
  } catch (const ObservationFileError& e) {
    // An observation file that cannot be used is refused the way a bad command line is.
    return refuseCommandLine(e.what(), kHelp.name, err);
  } catch (const WindRoseRefused& e) {
    // The accounting as far as it got is still shown and written: it says why.
    showAccounting(e.accounting(), shared, out, err);
    sayProblem(e.what(), err);
    // The rose output is released, and no rose producer is made, so only the JSON and HTML are
    // produced; they carry the refusal reason, and the status is kDataRefused.
    outputs.release("--output");
    return outputs.finish(producers(e.accounting(), std::nullopt, line.output, e.reason()), kDataRefused, kNotWritten,
                          kNotWritten, err);
  } catch (const InputError& e) {
    sayProblem(e.what(), err);
    // giveUp is called with no producers, so nothing is produced; the status is kDataRefused.
    return outputs.giveUp(kDataRefused, kNotWritten, err);
  } catch (const std::bad_alloc&) {
    // The memory set aside is released first, so that reporting the problem and giving up have
    // memory to work with.
    releaseSetAsideMemory();
    sayProblem("the program ran out of memory; no output was kept", err);
    return outputs.giveUp(kCouldNotGoOn, kNotWritten, err);
  }
}
}  // namespace

std::span<const OptionRow> windRoseOptions() {
  // Built once, on the first call. The command's own --output row comes first, then one row per
  // hourly option, then the shared options with this command's wording for the JSON and HTML
  // files.
  static const std::vector<OptionRow> rows = [] {
    std::vector<OptionRow> own = {{kOutput, 0, "NEW", "the new wind rose file to write (at most 40 characters)"}};
    for (const HourlyOptionName& option : hourlyOptionNames()) own.push_back({option.name, 0, option.value, option.help});
    return withSharedOptions(std::move(own), "write the accounting as data (JSON) to the new file FILE",
                             "write the wind rose and the accounting as a page to the\nnew file FILE");
  }();
  return rows;
}

int runWindRose(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  WindRoseCommandLine line;
  const std::variant<CommandArguments, int> read = readCommandArguments(
      kHelp, windRoseOptions(), argc, argv,
      [&line](std::string_view name, const std::string& value) { return setOption(line, name, value); }, out, err);
  // A status in place of arguments means reading the command line already ended the command; it is
  // returned as is.
  if (const int* status = std::get_if<int>(&read)) return *status;
  const CommandArguments& arguments = std::get<CommandArguments>(read);
  if (const std::string problem = commandLineProblem(line, arguments); !problem.empty()) {
    return refuseCommandLine(problem, kHelp.name, err);
  }
  // Signals are handled only once the command line is accepted, and before any output is claimed.
  handleSignals();
  CommandOutputs outputs(arguments.shared);
  if (const std::string problem = claimOutputs(outputs, line, arguments); !problem.empty()) {
    return refuseCommandLine(problem, kHelp.name, err);
  }
  return makeWindRose(line, arguments, outputs, out, err);
}
