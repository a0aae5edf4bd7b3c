// The command line, read with getopt_long from a table of options.
#include "run/options.hpp"

#include <getopt.h>  // for getopt_long, option, optind, opterr, optopt

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "context/abort.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {

/// One option of the command line. A new option is one more row below, a field of `Options`
/// for it to set, and a line of the usage text.
struct OptionRow {
  const char* name;  // the long name, without the dashes
  char letter;       // the short form, or 0 when there is none
  int argument;      // no_argument or required_argument
  // Sets the option from its value (nullptr without one); the message when the value is wrong.
  std::string (*set)(Options& options, const char* value);
};

// A file named twice, or an empty name, is no name at all.
std::string setFile(std::string& field, const char* option, const char* value) {
  if (value == nullptr || *value == '\0') return std::string("option '--") + option + "' needs a file name";
  if (!field.empty()) return std::string("option '--") + option + "' given twice";
  field = value;
  return {};
}

const OptionRow kOptionTable[] = {
    {"help", 'h', no_argument, [](Options& o, const char*) { o.showHelp = true; return std::string(); }},
    {"version", 0, no_argument, [](Options& o, const char*) { o.showVersion = true; return std::string(); }},
    {"record", 0, required_argument, [](Options& o, const char* v) { return setFile(o.recordFile, "record", v); }},
    {"replay", 0, required_argument, [](Options& o, const char* v) { return setFile(o.replayFile, "replay", v); }},
    {"json", 0, required_argument, [](Options& o, const char* v) { return setFile(o.jsonFile, "json", v); }},
    {"html", 0, required_argument, [](Options& o, const char* v) { return setFile(o.htmlFile, "html", v); }},
    {"margin", 0, no_argument, [](Options& o, const char*) { o.showMargin = true; return std::string(); }},
    {"self-test", 0, no_argument, [](Options& o, const char*) { o.selfTest = true; return std::string(); }},
};

const char kUsage[] =
    "Usage: radovex [OPTION]...\n"
    "\n"
    "Decides whether the radon released through the ventilation vents of an underground\n"
    "uranium mine complies with the Clean Air Act limit of 10 mrem/year. The program asks\n"
    "its questions screen by screen; answer each with one line and Enter. Answers can also\n"
    "come from a file: radovex < answers.txt > log.txt\n"
    "\n"
    "Options:\n"
    "      --record FILE  keep every answer in the new file FILE, as it is given\n"
    "      --replay FILE  take the answers from FILE, kept by --record (edited or not);\n"
    "                     at a terminal the keyboard takes over where they stop\n"
    "      --json FILE    write the results as data (JSON) to the new file FILE\n"
    "      --html FILE    write the report as a page with charts to the new file FILE\n"
    "      --margin       show how far the release rates could go and still comply\n"
    "      --self-test    check this program against its reference runs and exit\n"
    "                     (0 all passed, 1 one or more failed)\n"
    "  -h, --help         show this help and exit\n"
    "      --version      show the version and the licence and exit\n"
    "\n"
    "A file named by --record, --json or --html must not exist yet: it is created new, never\n"
    "overwritten and never through a link.\n"
    "\n"
    "Files: the compliance report (a new file you name, or the printer through lp), wind\n"
    "rose and receptor distance files, and the scratch file _STACKS.TMP in the current\n"
    "directory, deleted at the end of a normal run.\n"
    "\n"
    "Exit status: 0 the facility complies; 1 it does not comply; 2 the run ended early\n"
    "(a bad data file, or the keyboard input ended); 3 the run could not go on (the scratch\n"
    "file or the report could not be used, or another run holds this directory, or --help\n"
    "or --version could not write); 64 a wrong command line; 128 + n when stopped by\n"
    "signal n (130 for Ctrl-C).\n";

const char kVersion[] =
    "radovex " RADOVEX_VERSION "\n"
    "Copyright (C) 2024 the RADOVEX authors\n"
    "License MIT: you may use, copy, change and pass on this program under its terms.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// getopt_long returns a row's letter, or kLongOnly + its index for a row without one.
constexpr int kLongOnly = 256;

const OptionRow* rowOf(int code) {
  if (code >= kLongOnly) return &kOptionTable[code - kLongOnly];
  for (const OptionRow& row : kOptionTable)
    if (row.letter != 0 && row.letter == code) return &row;
  return nullptr;
}

std::vector<option> longOptions() {
  std::vector<option> longs;
  for (std::size_t i = 0; i < std::size(kOptionTable); ++i) {
    const OptionRow& row = kOptionTable[i];
    const int code = row.letter != 0 ? row.letter : kLongOnly + static_cast<int>(i);
    longs.push_back({row.name, row.argument, nullptr, code});
  }
  longs.push_back({nullptr, 0, nullptr, 0});
  return longs;
}

// The short options for getopt. The leading '-' hands over the other arguments in their place
// (so the first wrong one is named), and the ':' tells a missing value from an unknown letter.
std::string shortOptions() {
  std::string letters = "-:";
  for (const OptionRow& row : kOptionTable) {
    if (row.letter == 0) continue;
    letters += row.letter;
    if (row.argument == required_argument) letters += ':';
  }
  return letters;
}

// What is wrong with a `--name` or `--name=value` that getopt_long did not take.
std::string wrongLongOption(const std::string& word) {
  const std::string name = word.substr(2, word.find('=') - 2);
  std::vector<const OptionRow*> matches;
  for (const OptionRow& row : kOptionTable) {
    if (name == row.name) {
      matches = {&row};
      break;
    }
    if (!name.empty() && std::strncmp(row.name, name.c_str(), name.size()) == 0) matches.push_back(&row);
  }
  if (matches.size() > 1) return "option '" + word + "' is ambiguous";
  if (matches.empty()) return "unrecognized option '" + word + "'";
  const std::string full = std::string("--") + matches.front()->name;
  if (matches.front()->argument == no_argument) return "option '" + full + "' doesn't allow an argument";
  return "option '" + full + "' requires an argument";
}

// What is wrong with the option just read from `word`: `code` is getopt's answer and `letter`
// the short option it was reading.
std::string wrongOption(const std::string& word, int code, int letter) {
  if (word.compare(0, 2, "--") == 0) return wrongLongOption(word);
  if (code == ':') return std::string("option requires an argument -- '") + static_cast<char>(letter) + "'";
  return std::string("invalid option -- '") + static_cast<char>(letter) + "'";
}

// Writes `text` on `out` and makes sure it got there: kCouldNotGoOn, said on `err`, when not.
int writeText(const char* text, std::FILE* out, std::FILE* err) {
  std::fputs(text, out);
  if (std::fflush(out) == 0 && std::ferror(out) == 0) return 0;
  const int error = errno;
  std::fprintf(err, "radovex: could not write on standard output: %s\n", std::strerror(error));
  return kCouldNotGoOn;
}

}  // namespace

std::variant<Options, std::string> parseOptions(int argc, char* argv[]) {
  const std::vector<option> longs = longOptions();
  const std::string letters = shortOptions();
  Options options;
  optind = 0;  // a fresh scan (glibc), also when the command line was read before
  opterr = 0;  // the messages are ours
  for (;;) {
    // The argument being read: getopt moves past it only once it is read whole.
    const int word = optind == 0 ? 1 : optind;
    const int code = getopt_long(argc, argv, letters.c_str(), longs.data(), nullptr);
    if (code == -1) break;
    if (code == 1) return std::string("unexpected argument '") + optarg + "'";
    if (code == '?' || code == ':') return wrongOption(argv[word], code, optopt);
    const std::string problem = rowOf(code)->set(options, optarg);
    if (!problem.empty()) return problem;
  }
  // After `--` every argument is a stray one.
  if (optind < argc) return std::string("unexpected argument '") + argv[optind] + "'";
  return options;
}

std::variant<Options, int> readCommandLine(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  std::variant<Options, std::string> parsed = parseOptions(argc, argv);
  if (const std::string* problem = std::get_if<std::string>(&parsed)) {
    std::fprintf(err, "radovex: %s\nTry 'radovex --help' for more information.\n", problem->c_str());
    return kUsageError;
  }
  const Options& options = std::get<Options>(parsed);
  if (options.showHelp) return writeText(kUsage, out, err);
  if (options.showVersion) return writeText(kVersion, out, err);
  return options;
}
