// What a run leaves on disk when something goes wrong: outputs whole or absent on a full disk,
// kept answers cut at a whole answer, --force and what it may replace, a replay file past its
// limit, the summary line, and memory that runs out.
#include "run/option_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>  // for mkfifo

#include <filesystem>
#include <csignal>
#include <fstream>

#include "core/stop_signal.hpp"
#include "files/answer_file.hpp"
#include "program_run.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {
// An address-space limit leaves AddressSanitizer no room for its shadow memory: under it the
// memory tests cannot run (the program built without it is tested by make test).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
constexpr const char* kNoLimitUnderTheSanitizer = "an address-space limit leaves AddressSanitizer no room to start";

// A first-level run of one ground-level vent that complies, its report in REPORT.LIS.
const std::vector<std::string> kComplying = {"",        "F",     "REPORT.LIS", "Title", "Co", "Facility", "Address",
                                             "Contact", "Phone", "n",          "y",     "1",  "0",        "n",
                                             "1000",    "y",     ""};

bool exists(const std::string& name) { return std::filesystem::exists(std::filesystem::symlink_status(name)); }

// The names in the directory that the run's temporaries would have.
std::vector<std::string> temporaries() {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.find(".radovex-") != std::string::npos) found.push_back(name);
  }
  return found;
}
}  // namespace

// Found by attack: on a full disk the page stayed at 16,384 of 28 KB and looked whole. Now an
// output that cannot be written whole leaves none of them, and the status says so.
TEST(OptionFiles, AnOutputThatCannotBeWrittenWholeLeavesNoOutputAtAll) {
  ScopedTempDir dir;
  // The report (1.5 KB) and the results (4.7 KB) fit; the page (14 KB) does not.
  const ProgramResult run =
      runProgram({.answers = kComplying, .arguments = {"--json", "r.json", "--html", "r.html"}, .fileSizeLimit = 8000});
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_FALSE(exists("r.json"));
  EXPECT_FALSE(exists("r.html"));
  EXPECT_TRUE(temporaries().empty());
  EXPECT_NE(run.errors.find("radovex: the page r.html could not be written: File too large; no output of this run was kept.\n"),
            std::string::npos)
      << run.errors;
  EXPECT_NE(run.output.find("the page r.html could not be written"), std::string::npos);  // on the screen too
  EXPECT_TRUE(whole_run::endsWith(readFile("REPORT.LIS"), whole_run::kReportFileEnd));
  // The summary line, last, says the outputs were not written.
  EXPECT_TRUE(run.errors.ends_with("; report REPORT.LIS; results r.json not written; page r.html not written\n")) << run.errors;
}

// The results file states the status the process exits with.
TEST(OptionFiles, TheResultsStateTheStatusTheProgramExitsWith) {
  ScopedTempDir dir;
  const ProgramResult run = runProgram({.answers = kComplying, .arguments = {"--json", "r.json"}});
  ASSERT_EQ(run.status, 0);
  const std::string json = readFile("r.json");
  EXPECT_NE(json.find("\"exit_status\": 0,"), std::string::npos);
  EXPECT_NE(json.find("\"schema_version\": 4,"), std::string::npos);
  EXPECT_EQ(run.errors,
            "radovex: COMPLIES at the first level: 4.2E-02 mrem/year (limit 10); report REPORT.LIS; results r.json\n");
}

// Found by attack: with the disk filling mid-run, the kept answers ended "12" where 120 was typed,
// and a replay handed 12 to the vent.
TEST(OptionFiles, KeptAnswersThatCannotBeWrittenEndAtTheirLastWholeAnswer) {
  ScopedTempDir dir;
  const ProgramResult run = runProgram({.answers = kComplying, .arguments = {"--record", "kept.txt"}, .fileSizeLimit = 512});
  const std::string kept = readFile("kept.txt");
  ASSERT_LE(kept.size(), 512u);
  ASSERT_TRUE(kept.ends_with("\n")) << kept;
  // Every question kept has its answer: the file ends after a whole one.
  for (const KeptAnswer& answer : parseAnswers(kept)) EXPECT_TRUE(answer.label && answer.answer) << kept;
  const std::string said = "the answers file could not be written (File too large): it ends at the last whole answer";
  // Said when it happens and again at the end of the run.
  std::size_t count = 0;
  for (std::size_t at = run.errors.find(said); at != std::string::npos; at = run.errors.find(said, at + 1)) ++count;
  EXPECT_EQ(count, 2u) << run.errors;
  EXPECT_NE(run.errors.find("radovex: kept.txt: " + said), std::string::npos) << run.errors;
}

// --force replaces a regular file, written beside it and put in place; never a link, a FIFO or
// a directory, and without --force nothing that exists.
TEST(OptionFiles, ForceReplacesOnlyARegularFileAndTheReportToo) {
  struct Case {
    const char* what;
    std::function<void()> make;  // makes "r.json" and "REPORT.LIS" as the case needs
    bool force;
    int status;
  };
  const Case cases[] = {
      {"regular files, forced", [] { writeFile("r.json", "old"); writeFile("REPORT.LIS", "old report"); }, true, 0},
      {"regular files, not forced", [] { writeFile("r.json", "old"); }, false, 64},
      {"a link", [] { std::filesystem::create_symlink("target", "r.json"); }, true, 64},
      {"a FIFO", [] { ::mkfifo("r.json", 0644); }, true, 64},
      {"a directory", [] { std::filesystem::create_directory("r.json"); }, true, 64},
  };
  for (const Case& c : cases) {
    ScopedTempDir dir;
    c.make();
    std::vector<std::string> arguments = {"--json", "r.json"};
    if (c.force) arguments.push_back("--force");
    const ProgramResult run = runProgram({.answers = kComplying, .arguments = arguments});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.errors;
    EXPECT_TRUE(temporaries().empty()) << c.what;
    if (c.status == 0) {
      EXPECT_NE(readFile("r.json").find("\"complies\": true"), std::string::npos) << c.what;
      EXPECT_TRUE(whole_run::endsWith(readFile("REPORT.LIS"), whole_run::kReportFileEnd)) << c.what;
    } else if (std::filesystem::is_regular_file(std::filesystem::symlink_status("r.json"))) {
      EXPECT_EQ(readFile("r.json"), "old") << c.what;  // untouched
    }
    EXPECT_FALSE(exists("target")) << c.what;  // nothing was written through the link
  }
}

TEST(OptionFiles, AReplayFilePastTheLimitIsRefusedAtTheStart) {
  ScopedTempDir dir;
  std::filesystem::resize_file((writeFile("big.txt", ""), "big.txt"), kMaxAnswersFile + 1);
  const ProgramResult run = runProgram({.answers = kComplying, .arguments = {"--replay", "big.txt"}});
  EXPECT_EQ(run.status, 64);
  EXPECT_NE(run.errors.find("--replay: cannot read 'big.txt': it is longer than the 64 MiB such a file may hold"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.output, "");
}

// Found by attack: 64 MB of empty lines took 7.4 GB and aborted under a memory limit. The answers
// are read as they are wanted: the file costs about its own size.
TEST(OptionFiles, AReplayOfAHugeFileNeedsAboutItsOwnSize) {
  if (kAddressSanitizer) GTEST_SKIP() << kNoLimitUnderTheSanitizer;
  ScopedTempDir dir;
  writeFile("empty-lines.txt", std::string(kMaxAnswersFile, '\n'));
  const ProgramResult run = runProgram(
      {.answers = kComplying, .arguments = {"--replay", "empty-lines.txt"}, .addressSpaceLimit = 512L << 20});
  EXPECT_EQ(run.status, 2) << run.errors;  // no kept answer names its question: the replay stops
  EXPECT_NE(run.errors.find("the next kept answer has no \"# question\" line"), std::string::npos) << run.errors;
}

// Whatever the memory limit, a run ends through its own path: its verdict, or status 3 with the
// reason in the report; never an abort. What outputs are left are whole and say how it ended.
TEST(OptionFiles, MemoryThatRunsOutEndsTheRunThroughItsOwnPath) {
  if (kAddressSanitizer) GTEST_SKIP() << kNoLimitUnderTheSanitizer;
  std::vector<std::string> answers(kComplying.begin(), kComplying.begin() + 9);
  answers.insert(answers.end(), {"y", "3000", "y"});
  answers.insert(answers.end(), 3000, "1E-3");
  answers.insert(answers.end(), {"0", "n", "1000"});
  for (int vent = 2; vent <= 3000; ++vent) answers.insert(answers.end(), {"0", "1000"});
  answers.insert(answers.end(), {"y", ""});
  // Below about 14 MB the program and its libraries (OpenSSL's libcrypto among them) cannot even
  // be loaded.
  for (const long megabytes : {14L, 16L, 20L, 1024L}) {
    ScopedTempDir dir;
    const ProgramResult run = runProgram({.answers = answers,
                                          .arguments = {"--json", "r.json", "--html", "r.html"},
                                          .stdoutPath = "/dev/null",
                                          .addressSpaceLimit = megabytes << 20});
    ASSERT_TRUE(run.status == 0 || run.status == 3) << megabytes << " MB: " << run.status << " " << run.errors;
    EXPECT_EQ(exists("r.json"), exists("r.html")) << megabytes << " MB";
    if (exists("r.json")) {
      EXPECT_TRUE(readFile("r.json").ends_with("}\n")) << megabytes << " MB";
      EXPECT_TRUE(readFile("r.html").ends_with("</html>\n")) << megabytes << " MB";
      EXPECT_NE(readFile("r.json").find("\"exit_status\": " + std::to_string(run.status) + ","), std::string::npos);
    }
    EXPECT_TRUE(whole_run::endsWith(readFile("REPORT.LIS"), whole_run::kReportFileEnd)) << megabytes << " MB";
    if (run.status == 3) {
      EXPECT_NE(run.errors.find("ran out of memory"), std::string::npos) << megabytes << " MB: " << run.errors;
    }
  }
}

TEST(OptionFiles, QuietDrawsNoScreenAndLeavesTheSummaryTheReportAndTheOutputs) {
  ScopedTempDir dir;
  const ProgramResult run = runProgram({.answers = kComplying, .arguments = {"--quiet", "--html", "p.html", "--margin"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_TRUE(exists("p.html"));
  EXPECT_EQ(run.errors,
            "radovex: COMPLIES at the first level: 4.2E-02 mrem/year (limit 10); margin x237; report REPORT.LIS; page p.html\n");
}

// A stop signal that comes after the run ended, while its outputs are written: the outputs say
// the program stopped, with the status it exits with.
TEST(OptionFiles, AStopThatComesWhileTheOutputsAreWrittenIsWhatTheyTell) {
  ScopedTempDir dir;
  Options options;
  options.jsonFile = "r.json";
  auto prepared = prepareOptionFiles(options);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<OptionFiles>>(prepared));
  OptionFiles& files = *std::get<std::unique_ptr<OptionFiles>>(prepared);
  catchStopSignals(nullptr);
  ::raise(SIGTERM);
  ScriptedRun s({});
  RunResults results;
  results.status = 0;
  std::FILE* err = std::tmpfile();
  const int status = finishOptionFiles(files, results, s.con, err);
  std::fclose(err);
  clearStopSignal();
  std::signal(SIGTERM, SIG_DFL);
  EXPECT_EQ(status, 128 + SIGTERM);
  const std::string json = readFile("r.json");
  EXPECT_NE(json.find("\"exit_status\": 143,"), std::string::npos) << json;
  EXPECT_NE(json.find("\"reason\": \"Problem stopped by signal 15.\""), std::string::npos) << json;
}
