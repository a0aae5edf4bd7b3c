// Answers kept by one run and played again by another: the same report, an edited answer's
// effect, and where a replay stops.
#include <gtest/gtest.h>

#include <fcntl.h>

#include "files/answer_file.hpp"
#include "run/radovex.hpp"
#include "test_support.hpp"

namespace {
using Lines = std::vector<std::string>;

// A first-level run of two vents: the first 4 m high, vertical and open, the second at ground
// level; every answer from the keyboard.
const Lines kTyped = {"", "F", "REPORT.LIS", "Title", "Co", "Facility", "Address", "Contact", "Phone",
                      "y", "2", "y", "120", "80",
                      "4", "y", "n", "1.5", "n", "1200", "40",
                      "0", "800",
                      "y", "y", "n", "75", ""};

struct Played {
  int status;
  std::string report;
  Console* con;
};

// Plays `keyboard` (after the kept answers of `replayed`, when given) in a fresh directory;
// keeps the answers in `kept` when given. With `atTerminal` the replay follows the dialogue and
// the keyboard takes over where it stops, as at a terminal.
struct ReplayedRun {
  ReplayedRun(Lines keyboardLines, const std::string* replayed, bool atTerminal)
      : keyboard(std::move(keyboardLines)), con(keyboard, terminal), run(con, printer, fixedClock) {
    if (replayed != nullptr) {
      replay = std::make_unique<AnswerReplay>(parseAnswers(*replayed));
      if (atTerminal) replay->followTheDialogue();
      con.replayFrom(*replay, atTerminal);
    }
  }
  int play(bool keep) {
    std::unique_ptr<AnswerFileRecorder> recorder;
    if (keep) {
      recorder = std::make_unique<AnswerFileRecorder>(OwnedFd(::open("kept.txt", O_WRONLY | O_CREAT | O_EXCL, 0644)));
      con.recordInto(*recorder);
    }
    return RADOVEX(run);
  }
  ScopedTempDir dir;
  ScriptKeyboard keyboard;
  NullTerminal terminal;
  Console con;
  CapturingPrinter printer;
  RunContext run;
  std::unique_ptr<AnswerReplay> replay;
};

std::string recorded(const Lines& typed, int& status) {
  ReplayedRun first(typed, nullptr, false);
  status = first.play(true);
  return readFile("kept.txt");
}

std::string replaceAnswer(std::string kept, const std::string& label, const std::string& from, const std::string& to) {
  const std::string was = "# " + label + "\n" + from + "\n";
  const std::size_t at = kept.find(was);
  EXPECT_NE(at, std::string::npos) << was;
  return kept.replace(at, was.size(), "# " + label + "\n" + to + "\n");
}
}  // namespace

TEST(Replay, ARecordedRunPlayedAgainWritesTheSameReport) {
  std::string report;
  int status = -1;
  const std::string kept = [&] {
    ReplayedRun first(kTyped, nullptr, false);
    status = first.play(true);
    report = readFile("REPORT.LIS");
    return readFile("kept.txt");
  }();
  EXPECT_EQ(status, 0);
  ReplayedRun again({}, &kept, false);
  EXPECT_EQ(again.play(false), status);
  EXPECT_EQ(readFile("REPORT.LIS"), report);
  EXPECT_EQ(again.keyboard.reads(), 0u);  // not one answer from the keyboard
  EXPECT_EQ(again.replay->unused(), 0u);
}

TEST(Replay, AnEditedReleaseRateGivesTheNewDose) {
  int status = -1;
  // Out of compliance, the run then offers the wind rose: the edited file declines it.
  const std::string kept = replaceAnswer(recorded(kTyped, status), "Vent 2: release rate (curies/YEAR)", "80", "170") +
                           "# put in a wind rose? (Y/N)\nn\n";
  ReplayedRun again({}, &kept, false);
  // Vent 1 gives 0.2546 mrem/year, vent 2 4.8410 at 80 Ci/year: 10.287 at 170, 10.54 in all.
  EXPECT_EQ(again.play(false), 1);
  const Lines lines = reportLines("REPORT.LIS");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "        Effective dose equivalent:       10.5 (mrem/year)."), lines.end());
}

// A height that no longer draws the LOW warning: the kept answer to the warning's question must
// not be taken by the next question (whether the vent is vertical).
TEST(Replay, AnEditThatRemovesAWarningStopsTheReplayAtTheNextQuestion) {
  Lines typed = kTyped;
  typed[14] = "0.15";
  typed.insert(typed.begin() + 15, "n");  // keep the LOW height
  int status = -1;
  const std::string kept = replaceAnswer(recorded(typed, status), "Vent 1: release height (meters)", "0.15", "4");
  ReplayedRun again({}, &kept, false);
  EXPECT_EQ(again.play(false), 2);
  EXPECT_EQ(again.replay->detail(),
            "the next kept answer follows \"Vent 1: release height (meters): change the LOW value? (Y/N)\", not "
            "\"Vent 1: vent vertical? (Y/N)\"");
  EXPECT_NE(again.con.text().find("Problem stopped because the replayed answers ran out or were refused."),
            std::string::npos);
}

TEST(Replay, ARefusedKeptAnswerHandsTheQuestionToTheKeyboard) {
  int status = -1;
  const std::string kept = replaceAnswer(recorded(kTyped, status), "Vent 1: release height (meters)", "4", "-1");
  // The keyboard answers from the refused question on.
  ReplayedRun again(Lines(kTyped.begin() + 14, kTyped.end()), &kept, true);
  EXPECT_EQ(again.play(false), 0);
  EXPECT_EQ(again.keyboard.reads(), kTyped.size() - 14);
  // It stopped at the refusal itself, not one question later on a label that did not match.
  EXPECT_EQ(again.replay->whyStopped(), "the kept answer \"-1\" was refused");
  const Lines lines = reportLines("REPORT.LIS");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "            Release Height  4.00 meters."), lines.end());
}

// A kept answer is held to the keyboard's line limit, cut the same way as a typed line.
TEST(Replay, AKeptAnswerLongerThanALineIsCutAsATypedOneIs) {
  AnswerReplay replay(parseAnswers("# q\n" + std::string(kMaxLine + 10, '7') + "\n"));
  ScriptKeyboard keyboard({});
  NullTerminal terminal;
  Console con(keyboard, terminal);
  con.replayFrom(replay, false);
  EXPECT_EQ(con.readLine("q"), std::string(kMaxLine, '7') + kCutMark);
}

// At a terminal a kept file follows a dialogue whose way has changed: a question new on the way
// is typed and the replay goes on; kept answers the way no longer reaches within the vent (or
// the questions of no vent) are skipped. Each kept file, edited, is played against the run that
// types the whole new way: the same report, and only the new questions typed.
TEST(Replay, AtATerminalTheReplayFollowsADialogueWhoseWayHasChanged) {
  const Lines start(kTyped.begin(), kTyped.begin() + 9);  // to the telephone number
  const auto way = [&start](const Lines& rest) {
    Lines all = start;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  // Vent 1 at 0.15 m, the LOW warning answered: keep it.
  const Lines withWarning = way({"y", "2", "y", "120", "80", "0.15", "n", "y", "n", "1.5", "n", "1200", "40", "0", "800",
                                 "y", "y", "n", "75", ""});
  const std::string height1 = "Vent 1: release height (meters)";
  struct Case {
    const char* what;
    Lines recorded;                    // the run whose answers were kept
    std::string label, from, to;       // the edit to the kept answers
    Lines newWay;                      // the whole new way, typed
    Lines typedInReplay;               // what the keyboard answers during the replay
    std::vector<std::string> skipped;  // the kept answers passed over
  };
  const Case cases[] = {
      {"a vent made ground level", kTyped, height1, "4", "0",
       way({"y", "2", "y", "120", "80", "0", "n", "1200", "0", "800", "y", ""}),
       {""},  // the results' Enter: the air temperature's answer stands between, in another section
       {"Vent 1: vent vertical? (Y/N)", "Vent 1: vent path blocked? (Y/N)", "Vent 1: vent inside diameter (meters)",
        "Vent 1: flow rate (cu m/sec)"}},
      {"a vent made a stack", kTyped, "Vent 2: release height (meters)", "0", "4",
       way({"y", "2", "y", "120", "80", "4", "y", "n", "1.5", "n", "1200", "40", "4", "y", "n", "1.5", "800", "40", "y", "y",
            "n", "75", "n", "75", ""}),
       {"y", "n", "1.5", "40", "n", "75"}, {}},
      {"a warning answered the other way", withWarning, height1 + ": change the LOW value? (Y/N)", "n", "y",
       way({"y", "2", "y", "120", "80", "0.15", "y", "4", "y", "n", "1.5", "n", "1200", "40", "0", "800", "y", "y", "n", "75", ""}),
       {"4"}, {}},
      {"a warning that no longer comes", withWarning, height1, "0.15", "4", kTyped, {},
       {height1 + ": change the LOW value? (Y/N)"}},
      {"a vent added", kTyped, "number of vents", "2", "3",
       way({"y", "3", "y", "120", "80", "1", "4", "y", "n", "1.5", "n", "1200", "40", "0", "800", "0", "5000", "y", "y", "n",
            "75", ""}),
       {"1", "0", "5000"}, {}},
  };
  for (const Case& c : cases) {
    int status = -1;
    const std::string kept = replaceAnswer(recorded(c.recorded, status), c.label, c.from, c.to);
    int typedStatus = -1;
    std::string report;
    {
      ReplayedRun typed(c.newWay, nullptr, false);
      typedStatus = typed.play(false);
      report = readFile("REPORT.LIS");
    }
    EXPECT_EQ(typedStatus, 0) << c.what;
    ReplayedRun again(c.typedInReplay, &kept, true);
    EXPECT_EQ(again.play(false), typedStatus) << c.what;
    EXPECT_EQ(again.keyboard.reads(), c.typedInReplay.size()) << c.what;
    EXPECT_EQ(readFile("REPORT.LIS"), report) << c.what;
    std::vector<std::string> skipped;
    for (const KeptAnswer& k : again.replay->skipped()) skipped.push_back(*k.label);
    EXPECT_EQ(skipped, c.skipped) << c.what;
  }
}
