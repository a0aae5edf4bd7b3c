// The command line: the options, the wrong command lines and their messages, --help and
// --version and what happens when they cannot be written.
#include "run/options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "context/abort.hpp"

namespace {

/// A command line as the program gets it: the program's name, then `words`.
class CommandLine {
 public:
  // The program's name goes in first, and the pointers are taken only after that insert, because
  // the insert may move the strings and leave earlier data() pointers dangling; the closing
  // nullptr keeps argv[argc] null, as a real argv has it.
  explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {
    words_.insert(words_.begin(), "radovex");
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
  }
  // Counts the program's name but not the closing null, so {"--help"} gives 2.
  int argc() const { return static_cast<int>(words_.size()); }
  char** argv() { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
};

/// A stream that keeps what is written on it.
class Captured {
 public:
  // open_memstream keeps buffer_ and size_ up to date as the stream is flushed or closed.
  Captured() : file_(open_memstream(&buffer_, &size_)) {}
  // The stream is closed before the buffer is freed, because fclose may still move or grow
  // buffer_.
  ~Captured() {
    std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* file() { return file_; }
  // Without the flush, buffer_ and size_ may not yet hold everything written, and the text would
  // come back short or empty.
  std::string text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// The result is Options when the program should go on to a run, or an exit status when reading the
// command line already ended it; out and err hold what was written on each stream.
struct Outcome {
  std::variant<Options, int> result;
  std::string out;
  std::string err;
};

// Both texts are taken after readCommandLine returns and before the streams are closed on leaving.
Outcome read(std::vector<std::string> words) {
  CommandLine line(std::move(words));
  Captured out, err;
  std::variant<Options, int> result = readCommandLine(line.argc(), line.argv(), out.file(), err.file());
  return {result, out.text(), err.text()};
}

// Every usage error ends with this line, after the message.
const char kTryHelp[] = "Try 'radovex --help' for more information.\n";

// No argument, or `--` alone (the end of the options): a run, and nothing written.
TEST(CommandLine, NoArgumentsStartsARunWithNothingWritten) {
  // The two cases are told apart in a failure by their word count, 0 or 1.
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
    const Outcome outcome = read(words);
    ASSERT_TRUE(std::holds_alternative<Options>(outcome.result)) << words.size();
    // Nothing beyond the dialogue is asked for.
    const Options& options = std::get<Options>(outcome.result);
    EXPECT_FALSE(options.showHelp || options.showVersion || options.showMargin || options.selfTest);
    // The four file names joined come to "" only if each one is empty.
    EXPECT_EQ(options.recordFile + options.replayFile + options.jsonFile + options.htmlFile, "");
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(CommandLine, HelpInEveryFormWritesTheUsageOnStandardOutput) {
  // Any unambiguous start of --help is taken; "--h" alone is refused, since --html begins the same
  // way.
  for (const char* form : {"-h", "--help", "--he", "--hel"}) {
    const Outcome outcome = read({form});
    ASSERT_TRUE(std::holds_alternative<int>(outcome.result)) << form;
    EXPECT_EQ(std::get<int>(outcome.result), 0) << form;
    // rfind from position 0 returns 0 only when out begins with the usage line.
    EXPECT_EQ(outcome.out.rfind("Usage: radovex [OPTION]...\n", 0), 0u) << form;
    EXPECT_NE(outcome.out.find("  -h, --help"), std::string::npos) << form;
    EXPECT_NE(outcome.out.find("\n  64   a wrong command line\n"), std::string::npos) << form;
    EXPECT_EQ(outcome.err, "") << form;
  }
}

TEST(CommandLine, VersionNamesTheReleaseTheCopyrightAndTheLicence) {
  // "--v" is enough, since no other option tried here begins with v.
  for (const char* form : {"--version", "--v"}) {
    const Outcome outcome = read({form});
    ASSERT_TRUE(std::holds_alternative<int>(outcome.result)) << form;
    EXPECT_EQ(std::get<int>(outcome.result), 0) << form;
    EXPECT_EQ(outcome.out,
              "radovex " RADOVEX_VERSION "\n"
              "Copyright (C) 2024 the RADOVEX authors\n"
              "License MIT: you may use, copy, change and pass on this program under its terms.\n"
              "There is NO WARRANTY, to the extent permitted by law.\n")
        << form;
    EXPECT_EQ(outcome.err, "") << form;
  }
  // The build takes the version from the project's: major.minor.patch, as the package has it.
  const std::string version = RADOVEX_VERSION;
  // Only digits and dots with exactly two dots: "1.4.0" passes, while "1.4" and "1.4.0-rc" fail.
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos);
  EXPECT_EQ(std::count(version.begin(), version.end(), '.'), 2) << version;
}

// Each wrong command line: one line naming the wrong argument, where to find help, status 64,
// nothing on standard output.
TEST(CommandLine, AWrongCommandLineNamesTheWrongArgumentInOneLine) {
  // Even with -h or --version on the line, a wrong argument wins: the status is the usage error
  // and nothing goes to standard output.
  const struct {
    std::vector<std::string> words;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unrecognized option '--bogus'"},
      {{"--bogus=1"}, "unrecognized option '--bogus=1'"},
      {{"-x"}, "invalid option -- 'x'"},
      {{"-hx"}, "invalid option -- 'x'"},
      {{"--help=yes"}, "option '--help' doesn't allow an argument"},
      {{"--vers=2"}, "option '--version' doesn't allow an argument"},
      {{"extra"}, "unexpected argument 'extra'"},
      {{"--version", "extra"}, "unexpected argument 'extra'"},
      {{"-h", "extra", "--bogus"}, "unexpected argument 'extra'"},
      {{"--help", "--bogus"}, "unrecognized option '--bogus'"},
      {{"--", "--help"}, "unexpected argument '--help'"},
      {{"-"}, "unexpected argument '-'"},
      {{"--=x"}, "unrecognized option '--=x'"},
      {{"--h"}, "option '--h' is ambiguous"},  // --help or --html
      {{"--json"}, "option '--json' requires an argument"},
      {{"--json="}, "option '--json' needs a file name"},
      {{"--json", "a", "--json", "b"}, "option '--json' given twice"},
  };
  // Only one message is written, for the first wrong argument: {"-h", "extra", "--bogus"} names
  // 'extra' and not '--bogus'.
  for (const auto& c : cases) {
    const Outcome outcome = read(c.words);
    // Only the first word labels a failure, so the two --json cases that share it are told apart
    // by the message.
    const std::string shown = c.words.front();
    ASSERT_TRUE(std::holds_alternative<int>(outcome.result)) << shown;
    EXPECT_EQ(std::get<int>(outcome.result), kUsageError) << shown;
    EXPECT_EQ(outcome.err, std::string("radovex: ") + c.message + "\n" + kTryHelp) << shown;
    EXPECT_EQ(outcome.out, "") << shown;
  }
}

// If one call's parsing state carried into the next, the second and third reads would give a
// different answer.
TEST(CommandLine, ReadingTwiceGivesTheSameAnswer) {
  EXPECT_EQ(std::get<int>(read({"--bogus"}).result), kUsageError);
  EXPECT_EQ(std::get<int>(read({"--bogus"}).result), kUsageError);
  EXPECT_TRUE(std::holds_alternative<Options>(read({}).result));
}

// `radovex --help > /dev/full`: the text cannot be written, and the status says so.
TEST(CommandLine, HelpOrVersionThatCannotBeWrittenEndsWithStatus3) {
  // Every write on /dev/full fails with ENOSPC, so the help or version text cannot be written.
  for (const char* form : {"--help", "--version"}) {
    CommandLine line({form});
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    Captured err;
    // The unwritable stream stands in the place of standard output; the error about it still goes
    // to err.
    const std::variant<Options, int> result = readCommandLine(line.argc(), line.argv(), full, err.file());
    std::fclose(full);
    ASSERT_TRUE(std::holds_alternative<int>(result)) << form;
    EXPECT_EQ(std::get<int>(result), kCouldNotGoOn) << form;
    EXPECT_EQ(err.text(), "radovex: could not write on standard output: No space left on device\n") << form;
  }
}

}  // namespace

TEST(CommandLine, OptionsBeyondTheDialogueTakeTheirValuesInEveryForm) {
  // The values come in each form a run accepts: joined by '=', as the next word, and after an
  // abbreviated name such as --rep or --mar.
  const Outcome outcome = read({"--record=kept.txt", "--rep", "last.txt", "--json", "r.json", "--html=r.html", "--mar"});
  ASSERT_TRUE(std::holds_alternative<Options>(outcome.result)) << outcome.err;
  const Options& options = std::get<Options>(outcome.result);
  EXPECT_EQ(options.recordFile, "kept.txt");
  EXPECT_EQ(options.replayFile, "last.txt");
  EXPECT_EQ(options.jsonFile, "r.json");
  EXPECT_EQ(options.htmlFile, "r.html");
  EXPECT_TRUE(options.showMargin);
  EXPECT_FALSE(options.selfTest);
  // selfTest stays false unless it is asked for, so a separate read checks that --self-test sets
  // it.
  EXPECT_TRUE(std::get<Options>(read({"--self-test"}).result).selfTest);
}
