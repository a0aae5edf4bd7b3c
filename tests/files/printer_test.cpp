// The printer path end to end: whole runs hand their report to a stand-in `lp`, found first on
// PATH, that keeps its arguments and every byte the spooler would receive.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "files/printer.hpp"
#include "report/channel.hpp"
#include "run/radovex.hpp"
#include "test_support.hpp"

namespace {
// Puts a directory first on PATH (or makes it the whole PATH) for the life of the object.
class PathPrefix {
 public:
  PathPrefix(const std::filesystem::path& dir, bool alone) {
    const char* old = std::getenv("PATH");
    old_ = old != nullptr ? old : "";
    const std::string path = alone ? dir.string() : dir.string() + ":" + old_;
    setenv("PATH", path.c_str(), 1);
  }
  ~PathPrefix() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// Writes an `lp` into `dir` that records its arguments in lp-args and standard input in
// lp-bytes, then exits with `status`.
void writeStandInSpooler(const std::filesystem::path& dir, int status) {
  const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (dir / "lp-args").string() + "'\ncat > '" +
                             (dir / "lp-bytes").string() + "'\nexit " + std::to_string(status) + "\n";
  writeFile(dir / "lp", script);
  ::chmod((dir / "lp").c_str(), 0755);
}

// Keeps what a terminal back end writes.
struct StringSink : ByteSink {
  void write(const std::string& bytes) override { text += bytes; }
  std::string text;
};

// A scripted run that prints through the real spooler path and keeps a transcript of its screens.
struct PrintedRun {
  explicit PrintedRun(std::vector<std::string> lines)
      : keyboard(std::move(lines)), terminal(transcript), con(keyboard, terminal), run(con, printer, fixedClock) {
    run.rpt.setClock(fixedClock());
  }
  StringSink transcript;
  ScriptKeyboard keyboard;
  TranscriptTerminal terminal;
  Console con;
  SpoolerPrinter printer;
  RunContext run;
};

// One ground-level vent that complies, with the report to `destination` (P, or F and a name).
std::vector<std::string> oneVentRun(std::vector<std::string> destination) {
  std::vector<std::string> lines = {""};
  lines.insert(lines.end(), destination.begin(), destination.end());
  for (const char* answer : {"Test run", "Mine Co", "Mine 1", "1 Road", "Ann", "555-0100", "n", "y", "1", "0", "n",
                             "1000", "y", ""}) {
    lines.emplace_back(answer);
  }
  return lines;
}

// Cuts the printer's bytes into lines at each LF CR; a byte stream that does not end with
// LF CR keeps its tail as a last line.
std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\n\r", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

TEST(Printer, SpoolerReceivesEveryLineFollowedByLineFeedAndCarriageReturn) {
  ScopedTempDir dir;
  writeStandInSpooler(dir.path(), 0);
  PathPrefix path(dir.path(), false);

  PrintedRun printed(oneVentRun({"P"}));
  ASSERT_EQ(RADOVEX(printed.run), 0);
  ScriptedRun filed(oneVentRun({"F", "REPORT.LIS"}));
  ASSERT_EQ(RADOVEX(filed.run), 0);

  EXPECT_EQ(readFile(dir.path() / "lp-args"), "-s\n");
  const std::string bytes = readFile(dir.path() / "lp-bytes");
  // The first page has no form feed before it: the date-time line comes first, all 78 columns.
  const std::string heading = std::string(56, ' ') + "03/01/24  09:05" + std::string(7, ' ');
  EXPECT_EQ(bytes.substr(0, 80), heading + "\n\r");
  // The end: a blank line, the end-of-report line with its trailing blanks, the form feed line.
  const std::string ending = " \n\r" + reportLine("   ********** END OF COMPLIANCE REPORT **********") + "\n\r\f\n\r";
  ASSERT_GE(bytes.size(), ending.size());
  EXPECT_EQ(bytes.substr(bytes.size() - ending.size()), ending);
  // Line for line the same text as the report file, which holds no trailing blanks.
  std::vector<std::string> lines = printedLines(bytes);
  for (std::string& line : lines) line = std::string(withoutTrailingBlanks(line));
  EXPECT_EQ(lines, reportLines(dir.path() / "REPORT.LIS"));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
}

TEST(Printer, SpoolerThatRefusesTheReportEndsTheRunAsUnableToGoOn) {
  ScopedTempDir dir;
  writeStandInSpooler(dir.path(), 1);
  PathPrefix path(dir.path(), false);
  PrintedRun printed(oneVentRun({"P"}));
  EXPECT_EQ(RADOVEX(printed.run), 3);
  EXPECT_NE(printed.transcript.text.find("Printing failed: the print spooler (lp) did not accept the report."), std::string::npos);
}

TEST(Printer, MissingSpoolerIsAnsweredOnTheScreenAndAFileCanBeChosenInstead) {
  ScopedTempDir dir;
  PathPrefix path(dir.path(), true);  // an empty directory: no lp anywhere
  PrintedRun printed(oneVentRun({"P", "F", "REPORT.LIS"}));
  EXPECT_EQ(RADOVEX(printed.run), 0);
  EXPECT_NE(printed.transcript.text.find("*** The print spooler (lp) cannot be started on this computer."),
            std::string::npos);
  EXPECT_FALSE(reportLines(dir.path() / "REPORT.LIS").empty());
}

// A spooler that never reads, or reads and never finishes, is given up after its patience: a
// stalled print job must not hold the run for ever.
TEST(Printer, ASpoolerThatStallsIsEndedAfterItsPatience) {
  struct Stall {
    const char* script;
    const char* why;
  };
  const Stall stalls[] = {
      {"#!/bin/sh\nexec sleep 30\n", "Printing failed: the print spooler (lp) took nothing for 200 milliseconds."},
      {"#!/bin/sh\ncat > /dev/null\nexec sleep 30\n",
       "Printing failed: the print spooler (lp) did not finish within 200 milliseconds of the last line."},
  };
  for (const Stall& stall : stalls) {
    ScopedTempDir dir;
    writeFile(dir.path() / "lp", stall.script);
    ::chmod((dir.path() / "lp").c_str(), 0755);
    PathPrefix path(dir.path(), false);
    SpoolerPrinter printer(std::chrono::milliseconds(200));
    std::string why;
    ASSERT_TRUE(printer.start(why));
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 300000 && !printer.failure(); ++i) printer.PRTBYT(i % 100 == 99 ? 13 : 'x');
    EXPECT_FALSE(printer.finish(why));
    EXPECT_EQ(why, stall.why);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}
