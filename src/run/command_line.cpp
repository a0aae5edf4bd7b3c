// The command line, read with getopt_long from a table of options.
#include "run/command_line.hpp"

#include <getopt.h>  // for getopt_long, option, optind, opterr, optopt, optarg

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/exit_status.hpp"
#include "core/text.hpp"

const std::string_view kExitStatusHelp =
    "Exit status:\n"
    "  0    the facility complies (a command: done)\n"
    "  1    the facility does not comply\n"
    "  2    the run ended early (a bad data file, the keyboard input ended)\n"
    "  3    the run could not go on (a file or the printer could not be used, an output\n"
    "       could not be written whole)\n"
    "  64   a wrong command line\n"
    "  65   a command's input data refused\n"
    "  128+N  stopped by signal N (130 for Ctrl-C)\n";

namespace {

// getopt_long returns a row's letter, or kLongOnly + its index for a row without one.
constexpr int kLongOnly = 256;

std::optional<std::size_t> rowOf(std::span<const OptionRow> options, int code) {
  if (code >= kLongOnly) return static_cast<std::size_t>(code - kLongOnly);
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].letter != 0 && options[i].letter == code) return i;
  }
  return std::nullopt;
}

std::vector<option> longOptions(std::span<const OptionRow> options, std::vector<std::string>& names) {
  names.clear();
  for (const OptionRow& option : options) names.emplace_back(option.name);
  std::vector<option> longs;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const OptionRow& option = options[i];
    const int code = option.letter != 0 ? option.letter : kLongOnly + static_cast<int>(i);
    longs.push_back({names[i].c_str(), option.value.empty() ? no_argument : required_argument, nullptr, code});
  }
  longs.push_back({nullptr, 0, nullptr, 0});
  return longs;
}

// The short options for getopt. The leading '-' hands over the other arguments in their place
// (so the first wrong one is named), and the ':' tells a missing value from an unknown letter.
std::string shortOptions(std::span<const OptionRow> options) {
  std::string letters = "-:";
  for (const OptionRow& option : options) {
    if (option.letter == 0) continue;
    letters += option.letter;
    if (!option.value.empty()) letters += ':';
  }
  return letters;
}

// The rows whose names start with `name` (or the one that is `name`).
std::vector<std::size_t> matching(std::span<const OptionRow> options, std::string_view name) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].name == name) return {i};
    if (!name.empty() && options[i].name.starts_with(name)) found.push_back(i);
  }
  return found;
}

// What is wrong with a `--name` or `--name=value` that getopt_long did not take.
std::string wrongLongOption(std::span<const OptionRow> options, const std::string& word) {
  const std::vector<std::size_t> found = matching(options, std::string_view(word).substr(2, word.find('=') - 2));
  if (found.size() > 1) return "option '" + word + "' is ambiguous";
  if (found.empty()) return "unrecognized option '" + word + "'";
  const OptionRow& option = options[found.front()];
  const std::string full = "--" + std::string(option.name);
  if (option.value.empty()) return "option '" + full + "' doesn't allow an argument";
  return "option '" + full + "' requires an argument";
}

// What is wrong with the option just read from `word`: `code` is getopt's answer and `letter`
// the short option it was reading.
std::string wrongOption(std::span<const OptionRow> options, const std::string& word, int code, int letter) {
  if (word.compare(0, 2, "--") == 0) return wrongLongOption(options, word);
  if (code == ':') return std::string("option requires an argument -- '") + static_cast<char>(letter) + "'";
  return std::string("invalid option -- '") + static_cast<char>(letter) + "'";
}

}  // namespace

std::variant<GivenArguments, std::string> readArguments(std::span<const OptionRow> options, int argc, char* argv[],
                                                        int first, bool operandsAllowed) {
  std::vector<std::string> names;
  const std::vector<option> longs = longOptions(options, names);
  const std::string letters = shortOptions(options);
  GivenArguments given;
  // getopt reads from argv[optind], taking argv[0] as the program: the arguments before `first`
  // are passed over by starting it at first - 1 as its argv[0].
  char** words = argv + (first - 1);
  const int count = argc - (first - 1);
  optind = 0;  // a fresh scan (glibc), also when a command line was read before
  opterr = 0;  // the messages are ours
  for (;;) {
    // The argument being read: getopt moves past it only once it is read whole.
    const int word = optind == 0 ? 1 : optind;
    const int code = getopt_long(count, words, letters.c_str(), longs.data(), nullptr);
    if (code == -1) break;
    if (code == 1) {
      if (!operandsAllowed) return std::string("unexpected argument '") + optarg + "'";
      given.operands.emplace_back(optarg);
      continue;
    }
    if (code == '?' || code == ':') return wrongOption(options, words[word], code, optopt);
    const std::optional<std::size_t> row = rowOf(options, code);
    if (!row) return wrongOption(options, words[word], '?', optopt);
    given.options.push_back({*row, optarg != nullptr ? std::string(optarg) : std::string()});
  }
  // After `--` every argument is an operand.
  for (int i = optind; i < count; ++i) {
    if (!operandsAllowed) return std::string("unexpected argument '") + words[i] + "'";
    given.operands.emplace_back(words[i]);
  }
  return given;
}

std::string optionsHelp(std::span<const OptionRow> options) {
  constexpr std::size_t kHelpColumn = 24;
  std::string text;
  for (const OptionRow& option : options) {
    std::string entry = option.letter != 0 ? std::string("  -") + option.letter + ", " : std::string(6, ' ');
    entry += "--" + std::string(option.name);
    if (!option.value.empty()) entry += " " + std::string(option.value);
    entry += entry.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - entry.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    std::string help(option.help);
    for (std::size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
      help.insert(at + 1, kHelpColumn, ' ');
    }
    text += entry + help + "\n";
  }
  return text;
}

std::vector<std::string> shortestAbbreviations(std::span<const OptionRow> options) {
  std::vector<std::string> shortest;
  for (std::size_t row = 0; row < options.size(); ++row) {
    const OptionRow& option = options[row];
    // The abbreviation must select this row: "--uncertainty" is another option's whole name.
    const auto selects = [&](std::size_t length) { return matching(options, option.name.substr(0, length)) == std::vector<std::size_t>{row}; };
    std::size_t length = 1;
    while (length < option.name.size() && !selects(length)) ++length;
    shortest.push_back("--" + std::string(option.name.substr(0, length)));
  }
  return shortest;
}

int writeText(std::string_view text, std::FILE* out, std::FILE* err) {
  std::fwrite(text.data(), 1, text.size(), out);
  if (std::fflush(out) == 0 && std::ferror(out) == 0) return 0;
  const int error = errno;
  std::fprintf(err, "radovex: could not write on standard output: %s\n", std::strerror(error));
  return kCouldNotGoOn;
}

int refuseCommandLine(std::string_view problem, std::string_view command, std::FILE* err) {
  // The problem quotes the command line, which may hold anything.
  const std::string said = "radovex: " + escapedForTerminal(problem) + "\nTry 'radovex " +
                           (command.empty() ? "" : escapedForTerminal(command) + " ") + "--help' for more information.\n";
  std::fputs(said.c_str(), err);
  return kUsageError;
}

std::string takeFileName(std::string& field, std::string_view option, const std::string& value) {
  const std::string named = "option '--" + std::string(option) + "'";
  if (value.empty()) return named + " needs a file name";
  if (!field.empty()) return named + " given twice";
  field = value;
  return {};
}
