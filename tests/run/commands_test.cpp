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
      {"--json", "--j"},
      {"--html", "--ht"},
      {"--margin", "--m"},
      {"--force", "--f"},
      {"--quiet", "--q"},
      {"--self-test", "--s"},
      {"--help", "--he"},
      {"--version", "--v"}}},
};

std::span<const OptionSpec> optionsOf(const std::string& command) {
  return command.empty() ? dialogueOptions() : findCommand(command)->options();
}
}  // namespace

TEST(Commands, EveryOptionOfEveryCommandAndItsShortestAbbreviation) {
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> found;
  found[""] = {};
  for (const Command& command : commands()) found[std::string(command.name)] = {};
  for (auto& [command, options] : found) {
    const std::span<const OptionSpec> specs = optionsOf(command);
    const std::vector<std::string> shortest = shortestAbbreviations(specs);
    for (std::size_t i = 0; i < specs.size(); ++i) options.emplace_back("--" + std::string(specs[i].name), shortest[i]);
  }
  EXPECT_EQ(found, kOptionsOfEachCommand);
}

// --json, --html, --force and --quiet mean the same wherever they are taken.
TEST(Commands, SharedOptionsMeanTheSameEverywhere) {
  for (const Command& command : commands()) {
    for (const OptionSpec& spec : command.options()) {
      for (const OptionSpec& dialogue : dialogueOptions()) {
        if (spec.name != dialogue.name || (spec.name != "json" && spec.name != "html" && spec.name != "force" && spec.name != "quiet")) continue;
        EXPECT_EQ(spec.value, dialogue.value) << command.name << " --" << spec.name;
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
