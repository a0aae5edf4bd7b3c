// The command line's shape: the commands, every option of each with the shortest abbreviation
// that selects it, and the options every command shares.
#include "run/commands.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "run/options.hpp"

namespace {
// Every option of every command ("" is the dialogue), with the shortest abbreviation that
// selects it. An option added that makes an abbreviation in use ambiguous, or gives it another
// meaning, changes this table: change it only on purpose, and say so in the release notes.
const std::map<std::string, std::vector<std::pair<std::string, std::string>>> kOptionsOfEachCommand = {
    {"",
     {{"--record", "--rec"},
      {"--replay", "--rep"},
      {"--resume", "--res"},
      {"--no-keep", "--n"},
      {"--json", "--js"},
      {"--html", "--ht"},
      {"--pdf", "--p"},
      {"--facility-out", "--fa"},
      {"--margin", "--m"},
      {"--sensitivity", "--sen"},
      {"--uncertainty", "--uncertainty"},
      {"--uncertainty-samples", "--uncertainty-"},
      {"--jobs", "--jo"},
      {"--compare", "--c"},
      {"--force", "--fo"},
      {"--quiet", "--q"},
      {"--self-test", "--sel"},
      {"--help", "--he"},
      {"--version", "--v"}}},
    {"assess",
     {{"--check", "--ch"},
      {"--from-answers", "--fr"},
      {"--facility-out", "--fa"},
      {"--screens", "--sc"},
      {"--json", "--js"},
      {"--html", "--ht"},
      {"--pdf", "--p"},
      {"--margin", "--m"},
      {"--sensitivity", "--se"},
      {"--uncertainty", "--uncertainty"},
      {"--uncertainty-samples", "--uncertainty-"},
      {"--jobs", "--jo"},
      {"--compare", "--co"},
      {"--record", "--r"},
      {"--force", "--fo"},
      {"--quiet", "--q"},
      {"--help", "--he"}}},
    {"wind-rose",
     {{"--output", "--o"},
      {"--format", "--form"},
      {"--station", "--st"},
      {"--direction-column", "--dir"},
      {"--speed-column", "--speed-c"},
      {"--speed-unit", "--speed-u"},
      {"--time-column", "--ti"},
      {"--utc-offset", "--u"},
      {"--missing", "--m"},
      {"--from", "--fr"},
      {"--to", "--to"},
      {"--calm-below", "--c"},
      {"--no-direction-correction", "--n"},
      {"--speed-mean", "--speed-m"},
      {"--raise-rare-sectors", "--r"},
      {"--source", "--so"},
      {"--location", "--l"},
      {"--distance", "--dis"},
      {"--json", "--j"},
      {"--html", "--ht"},
      {"--force", "--forc"},
      {"--quiet", "--q"},
      {"--help", "--he"}}},
    {"distances",
     {{"--output-dir", "--o"},
      {"--utm-zone", "--u"},
      {"--hemisphere", "--hem"},
      {"--local-grid", "--l"},
      {"--max-distance", "--m"},
      {"--json", "--j"},
      {"--html", "--ht"},
      {"--force", "--f"},
      {"--quiet", "--q"},
      {"--help", "--hel"}}},
};

std::span<const OptionRow> optionsOf(const std::string& command) {
  return command.empty() ? dialogueOptions() : findCommand(command)->options();
}
}  // namespace

TEST(Commands, EveryOptionOfEveryCommandAndItsShortestAbbreviation) {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> found;
  found[""] = {};
  for (const Command& command : commands()) found[std::string(command.name)] = {};
  for (auto& [command, options] : found) {
    const std::span<const OptionRow> rows = optionsOf(command);
    const std::vector<std::string> shortest = shortestAbbreviations(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) options.emplace_back("--" + std::string(rows[i].name), shortest[i]);
  }
  EXPECT_EQ(found, kOptionsOfEachCommand);
}

// --json, --html, --force and --quiet mean the same wherever they are taken.
TEST(Commands, SharedOptionsMeanTheSameEverywhere) {
  for (const Command& command : commands()) {
    for (const OptionRow& row : command.options()) {
      for (const OptionRow& dialogue : dialogueOptions()) {
        if (row.name != dialogue.name || (row.name != "json" && row.name != "html" && row.name != "force" && row.name != "quiet")) continue;
        EXPECT_EQ(row.value, dialogue.value) << command.name << " --" << row.name;
      }
    }
  }
}

TEST(Commands, AnUnknownCommandIsAWrongCommandLine) {
  char program[] = "radovex", word[] = "wind-roses";
  char* argv[] = {program, word, nullptr};
  std::FILE* err = std::tmpfile();
  EXPECT_TRUE(namesCommand(2, argv));
  EXPECT_EQ(runCommand(2, argv, stdout, err), kUsageError);
  std::rewind(err);
  char said[200] = {};
  EXPECT_GT(std::fread(said, 1, sizeof said - 1, err), 0u);
  std::fclose(err);
  EXPECT_STREQ(said, "radovex: unknown command 'wind-roses'\nTry 'radovex --help' for more information.\n");
  char dash[] = "--json";
  char* options[] = {program, dash, nullptr};
  EXPECT_FALSE(namesCommand(2, options));  // options first: the dialogue
}

// Each command's --help: its usage, its options, what it writes and the exit statuses, on
// standard output, and nothing else done.
TEST(Commands, EachCommandHasItsOwnHelp) {
  for (const Command& command : commands()) {
    std::string name(command.name);
    char program[] = "radovex", help[] = "--help";
    char* argv[] = {program, name.data(), help, nullptr};
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(command.run(3, argv, out, stderr), 0);
    std::rewind(out);
    std::string text(1 << 14, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), out));
    std::fclose(out);
    EXPECT_TRUE(text.starts_with("Usage: radovex " + name + " [OPTION]...")) << text;
    for (const OptionRow& option : command.options()) EXPECT_NE(text.find("--" + std::string(option.name)), std::string::npos);
    EXPECT_TRUE(text.ends_with(kExitStatusHelp)) << text;
  }
}
