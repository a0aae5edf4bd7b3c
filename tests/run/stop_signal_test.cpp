// A stop signal (Ctrl-C, SIGTERM, a closed terminal) ends the run through its early end: the
// outputs say so, the report is closed, the scratch file goes, the status is 128 + N. A second
// signal ends the program at once, leaving no half-made file.
#include <gtest/gtest.h>
#include <poll.h>      // for poll
#include <signal.h>    // for kill
#include <sys/wait.h>  // for waitpid
#include <unistd.h>    // for fork, pipe, dup2, execv

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/scratch.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {
// The program at the end of two pipes: its answers are written as the test goes, and its
// screens read until they show a text.
class Running {
 public:
  explicit Running(std::vector<std::string> arguments) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      ::setenv("TERM", "dumb", 1);
      arguments.insert(arguments.begin(), "radovex");
      std::vector<char*> argv;
      for (std::string& word : arguments) argv.push_back(word.data());
      argv.push_back(nullptr);
      ::execv(RADOVEX_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
  }
  ~Running() {
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  void type(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const std::string text = line + "\n";
      ASSERT_EQ(::write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
  }
  // Reads what the program writes until `text` shows, for at most 10 seconds.
  bool waitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd ready{output_, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(output_, chunk, sizeof chunk);
      if (n <= 0) return seen_.find(text) != std::string::npos;
      seen_.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
  }
  void signal(int number) { ::kill(pid_, number); }
  // The exit status, as a shell gives it, once all the program wrote is read.
  int status() {
    char chunk[4096];
    for (ssize_t n; (n = ::read(output_, chunk, sizeof chunk)) > 0;) seen_.append(chunk, static_cast<std::size_t>(n));
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
  }
  const std::string& seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = -1;
  std::string seen_;
};

const std::vector<std::string> kTitle = {"", "F", "REPORT.LIS", "Title", "Co", "Facility", "Address", "Contact", "Phone"};
}  // namespace

TEST(StopSignal, WhileAnAnswerIsAwaitedEndsTheRunThroughItsEarlyEnd) {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    ScopedTempDir dir;
    Running program({"--json", "r.json", "--html", "r.html", "--record", "kept.txt"});
    program.type(kTitle);
    program.type({"n", "y"});  // one vent, its rate per year: the run waits for the rate
    ASSERT_TRUE(program.waitFor("Type in radon release RATE")) << program.seen();
    program.signal(number);
    EXPECT_EQ(program.status(), 128 + number) << program.seen();
    const std::string reason = "Problem stopped by signal " + std::to_string(number) + ".";
    const std::string json = readFile("r.json");
    EXPECT_NE(json.find("\"exit_status\": " + std::to_string(128 + number) + ","), std::string::npos) << json;
    EXPECT_NE(json.find("\"reason\": \"" + reason + "\""), std::string::npos) << json;
    EXPECT_NE(readFile("r.html").find(reason), std::string::npos);
    const std::string report = readFile("REPORT.LIS");
    EXPECT_NE(report.find(reason), std::string::npos);
    EXPECT_TRUE(whole_run::endsWith(report, whole_run::kReportFileEnd));
    EXPECT_FALSE(std::filesystem::exists(kScratchName));  // nobody can use what a signal cut short
    EXPECT_TRUE(readFile("kept.txt").ends_with("# several vents? (Y/N)\nn\n# release rate unit (Y/S)\ny\n"))
        << readFile("kept.txt");
    EXPECT_NE(program.seen().find("radovex: ended early: " + reason + "; report REPORT.LIS; results r.json; page r.html\n"),
              std::string::npos);
  }
}

TEST(StopSignal, ASecondSignalEndsAtOnceLeavingNoHalfMadeFile) {
  ScopedTempDir dir;
  Running program({"--json", "r.json", "--html", "r.html"});
  program.type({"", "F", "REPORT.LIS"});
  ASSERT_TRUE(program.waitFor("Please type in a TITLE")) << program.seen();
  // The second comes while the first is still being acted on, or just after: either way the
  // names claimed hold a whole output or nothing.
  program.signal(SIGTERM);
  program.signal(SIGTERM);
  EXPECT_EQ(program.status(), 128 + SIGTERM);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.find(".radovex-"), std::string::npos) << name;  // no temporary is left
    if (name == "r.json") {
      EXPECT_TRUE(readFile(name).ends_with("}\n"));
    }
    if (name == "r.html") {
      EXPECT_TRUE(readFile(name).ends_with("</html>\n"));
    }
  }
}
