// The random-dialogue soak: thousands of generated answer streams, each played through the
// whole program in a fresh directory, and after each the promises that hold whatever was typed.
//
// SOAK_STREAMS (default 300), SOAK_SEED (default 19890301) and SOAK_FIRST (the first stream's
// number, default 0) choose the streams; `make soak` runs more of them. A failing stream is
// shown with its seed and number, so that SOAK_SEED, SOAK_FIRST and SOAK_STREAMS=1 replay it.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "run/radovex.hpp"
#include "soak/dialogue_generator.hpp"
#include "soak/whole_run_checks.hpp"
#include "test_support.hpp"

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* text = std::getenv(name);
  return (text != nullptr && *text != '\0') ? std::strtoull(text, nullptr, 10) : otherwise;
}

// Ends the whole test program when one run takes far longer than any run can: a run that
// neither reads nor ends would otherwise hang the test instead of failing it.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void arm(std::string what) {
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = std::move(what);
    deadline_ = std::chrono::steady_clock::now() + limit_;
    armed_ = true;
  }
  void disarm() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      wake_.wait_for(lock, std::chrono::milliseconds(200));
      if (armed_ && std::chrono::steady_clock::now() > deadline_) {
        std::fprintf(stderr, "%s has not ended after %lld s: the run hangs\n", what_.c_str(),
                     static_cast<long long>(limit_.count()));
        std::abort();
      }
    }
  }

  std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_;
  bool armed_ = false;
  bool done_ = false;
  std::thread thread_;
};

// How the runs ended, to show that the streams reach every part of the program.
struct Tally {
  long streams = 0, lines = 0, normal = 0, secondLevel = 0, printed = 0, badFile = 0, inputEnded = 0, other = 0;

  void add(const soak::Stream& stream, int status, const RunContext& run, const RunResults& results, const Console& con) {
    ++streams;
    lines += static_cast<long>(stream.lines.size());
    const std::string screen = con.text();
    if (status == 0 || status == 1) {
      ++normal;
      if (!results.passes.empty() && results.passes.back().outcome.METOPT == 1) ++secondLevel;
      if (run.rpt.RPTOUT.TOPRN) ++printed;
    } else if (status == 2 && screen.find("keyboard input ended") != std::string::npos) {
      ++inputEnded;
    } else if (status == 2 && screen.find("Problem stopped due to") != std::string::npos) {
      ++badFile;
    } else {
      ++other;
    }
  }
};

std::string describe(std::uint64_t seed, std::uint64_t index, const soak::Stream& stream, int status,
                     const std::vector<std::string>& found) {
  std::ostringstream out;
  out << "stream " << index << " of seed " << seed << " (" << stream.kind << ", " << stream.lines.size()
      << " lines, status " << status << (stream.printerAvailable ? "" : ", no printer")
      << (stream.staleScratch ? ", stale scratch file" : "") << ")\n";
  for (const std::string& problem : found) out << "  PROBLEM: " << problem << "\n";
  for (const std::string& line : stream.lines) out << "  | " << whole_run::visible(line) << "\n";
  return out.str();
}

// One stream played through RADOVEX in a fresh directory: its exit status and what went wrong.
struct Played {
  int status = 0;
  std::vector<std::string> found;
};

Played play(const soak::Stream& stream, Watchdog& watchdog, const std::string& name, Tally& tally) {
  ScopedTempDir dir;
  soak::makeWorld(stream);
  const whole_run::Tree before = whole_run::snapshot(dir.path());

  whole_run::BoundedKeyboard keyboard(stream.lines, whole_run::readLimit(stream.lines.size()));
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  printer.available = stream.printerAvailable;
  RunContext run(con, printer, fixedClock);
  whole_run::Outcome outcome;
  RunResults results;
  Played played;
  watchdog.arm(name);
  try {
    outcome.status = RADOVEX(run, RunExtras{.results = &results});
  } catch (const whole_run::BoundedKeyboard::ReadsExhausted&) {
    played.found.push_back("the run went on reading after the input ended");
  }
  watchdog.disarm();
  outcome.keyboardCalls = keyboard.calls();
  outcome.reportName = run.rpt.fileName();
  outcome.toPrinter = run.rpt.RPTOUT.TOPRN;
  outcome.printerTookIt = printer.available;
  outcome.printed = printer.bytes;
  for (std::string& problem : whole_run::problems(before, whole_run::snapshot(dir.path()), stream.lines, outcome)) {
    played.found.push_back(std::move(problem));
  }
  played.status = outcome.status;
  tally.add(stream, outcome.status, run, results, con);
  return played;
}

}  // namespace

TEST(RandomDialogueSoak, EveryRunEndsKeepsTheFilesAndClosesTheReport) {
  const std::uint64_t streams = fromEnvironment("SOAK_STREAMS", 300);
  const std::uint64_t seed = fromEnvironment("SOAK_SEED", 19890301);
  const std::uint64_t first = fromEnvironment("SOAK_FIRST", 0);
  Watchdog watchdog(std::chrono::seconds(60));
  Tally tally;
  long failures = 0;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint64_t index = first; index < first + streams; ++index) {
    const soak::Stream stream = soak::makeStream(seed, index);
    const std::string name = "stream " + std::to_string(index) + " of seed " + std::to_string(seed);
    const Played played = play(stream, watchdog, name, tally);
    if (!played.found.empty() && ++failures <= 5) {
      ADD_FAILURE() << describe(seed, index, stream, played.status, played.found);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "[ soak     ] " << tally.streams << " streams (" << tally.lines << " answer lines) of seed " << seed
            << " in " << seconds << " s: " << tally.normal << " normal ends (" << tally.secondLevel
            << " at the wind rose level, " << tally.printed << " printed), " << tally.badFile
            << " stopped by a bad data file, " << tally.inputEnded << " by the end of the input, " << tally.other
            << " otherwise; " << failures << " failed\n";
  EXPECT_EQ(failures, 0);

  // The streams must keep reaching every way a run ends, or the soak would prove little.
  if (tally.streams >= 300) {
    EXPECT_GT(tally.normal, tally.streams / 3);
    EXPECT_GT(tally.secondLevel, tally.streams / 10);
    EXPECT_GT(tally.printed, 0);
    EXPECT_GT(tally.badFile, tally.streams / 100);
    EXPECT_GT(tally.inputEnded, tally.streams / 10);
  }
}
