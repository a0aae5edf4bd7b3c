/*
 * Drives the question helpers through a Console built on a scripted keyboard and a terminal that
 * draws nothing. The tests check the answers, the bells, the UnusualInputs flags and the modelled
 * screen rows. When the scripted lines run out, the helpers throw InputEnded, so several tests
 * deliberately stop a dialogue midway to look at the screen at that moment.
 */
#include "console/prompts.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace {
// Members are built in declaration order, so keyboard and terminal exist before con takes
// references to them. Reordering the fields would hand Console objects not yet constructed.
struct Dialogue {
  explicit Dialogue(std::vector<std::string> lines) : keyboard(std::move(lines)), con(keyboard, terminal) {}
  ScriptKeyboard keyboard;
  NullTerminal terminal;
  Console con;
};

// A question with every part of the pattern: hard limit, LOW and HIGH warnings with flags.
ValueQuestion speedQuestion() {
  ValueQuestion q;
  q.prompt = {{11, 8, "Please type in a value for the mean wind speed: "}};
  q.clearFrom = 12;
  // With atOrBelow, the value 0.1 itself is refused. With below(1.3f) and above(8.0f), the values
  // 1.3 and 8.0 draw no warning, as the HardLimitsWarningsAndFlags cases confirm.
  q.limits.hard = {{atOrBelow(0.1f), {{23, 0, "*** The mean wind speed must be greater than 0.1"}}}};
  q.limits.low = SoftLimit{below(1.3f), "That is a very LOW wind speed.", Unusual::kWindSpeedLow};
  q.limits.high = SoftLimit{above(8.0f), "That is a very HIGH wind speed.", Unusual::kWindSpeedHigh};
  q.warningRow = 13;
  return q;
}
}  // namespace

TEST(Yesno, TakesTheFirstLetterInEitherCaseAndRefusesAnythingElse) {
  struct Case {
    std::vector<std::string> lines;
    bool answer;
    int bells;
  };
  const Case cases[] = {
      {{"y"}, true, 0},            // the letter
      {{"Yes please"}, true, 0},   // the first character counts
      {{"n"}, false, 0},
      {{"NO"}, false, 0},
      {{"", " y", "x", "N"}, false, 3},  // empty, leading blank and other letters are refused
  };
  for (const Case& c : cases) {
    Dialogue d(c.lines);
    EXPECT_EQ(YESNO(d.con, 7, "question"), c.answer);
    EXPECT_EQ(d.con.bells(), c.bells);
    EXPECT_ROW(d.con, 7, 8, "");  // prompt and answer are gone
    // Column 33 is 8 plus the 25 characters of "Enter Y (YES) or N (NO): ". The cursor is left
    // just past where the prompt stood, even though the row is blanked.
    EXPECT_EQ(d.con.cursorCol(), 33);
  }
}

TEST(Yesno, ErrorMessageStaysWhileTheNextAnswerIsTyped) {
  Dialogue d({"maybe"});
  // The only scripted line is refused, so the next read finds no input and throws. This leaves the
  // error message on row 23 still on screen.
  EXPECT_THROW(YESNO(d.con, 7, "question"), InputEnded);
  EXPECT_ROW(d.con, 23, 8, "*** Enter either a Y or an N.");
  EXPECT_ROW(d.con, 7, 8, "Enter Y (YES) or N (NO): ");
}

TEST(AskValue, UnreadableNumberShowsTheHelpUntilTheNextAnswerIsRead) {
  Dialogue d({"1,000"});
  UnusualInputs UNUSL;
  EXPECT_THROW(askValue(d.con, speedQuestion(), UNUSL), InputEnded);
  EXPECT_ROW(d.con, 20, 8, "*** The following are acceptable forms of putting in numbers:");
  EXPECT_ROW(d.con, 21, 8, "***   .001  1.E-3  1E-3 1000.  1000  1E3  1.E3  1.E+3  1E+3");
  EXPECT_ROW(d.con, 22, 8, "*** The following are NOT acceptable: 001  1X10-3  1,000  1X10+3");
  EXPECT_ROW(d.con, 23, 8, "*** Please try typing your input value in again.");
  EXPECT_EQ(d.con.bells(), 1);
}

TEST(AskValue, HardLimitsWarningsAndFlags) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    float value;
    int low, high, bells;
  };
  // Each line list is one scripted dialogue: a number, then Y or N when a warning asks for a
  // change, then any new number. A refused number rings one bell; a warning rings none.
  const Case cases[] = {
      {"limit value itself is refused", {"0.1", "2"}, 2.0f, 0, 0, 1},
      {"just above the limit is low", {"0.11", "n"}, 0.11f, 1, 0, 0},
      {"thresholds draw nothing", {"1.3"}, 1.3f, 0, 0, 0},
      {"threshold 8.0 draws nothing", {"8.0"}, 8.0f, 0, 0, 0},
      {"high kept", {"8.01", "n"}, 8.01f, 0, 1, 0},
      {"flag stays after a change", {"1.29", "y", "5.0"}, 5.0f, 1, 0, 0},
      {"letters then a number", {"abc", "3"}, 3.0f, 0, 0, 1},
  };
  for (const Case& c : cases) {
    Dialogue d(c.lines);
    UnusualInputs UNUSL;
    EXPECT_EQ(askValue(d.con, speedQuestion(), UNUSL), c.value) << c.what;
    EXPECT_EQ(UNUSL.isSet(Unusual::kWindSpeedLow), c.low == 1) << c.what;
    EXPECT_EQ(UNUSL.isSet(Unusual::kWindSpeedHigh), c.high == 1) << c.what;
    EXPECT_EQ(d.con.bells(), c.bells) << c.what;
  }
}

TEST(AskValue, WarningScreenAndItsBlanking) {
  Dialogue d({"1.0"});
  UnusualInputs UNUSL;
  ValueQuestion q = speedQuestion();
  EXPECT_THROW(askValue(d.con, q, UNUSL), InputEnded);
  EXPECT_ROW(d.con, 13, 8, "That is a very LOW wind speed.");
  EXPECT_ROW(d.con, 15, 8, "Do you want to CHANGE it?");
  EXPECT_ROW(d.con, 17, 8, "Enter Y (YES) or N (NO): ");
  EXPECT_TRUE(UNUSL.isSet(Unusual::kWindSpeedLow));  // set as soon as the warning is shown

  Dialogue blanked({"1.0", "n"});
  // With blankWarnings set, the warning rows are empty once the question is answered. UNUSL is
  // carried over from the first dialogue, but only rows are checked here.
  q.blankWarnings = true;
  askValue(blanked.con, q, UNUSL);
  EXPECT_ROW(blanked.con, 13, 8, "");
  EXPECT_ROW(blanked.con, 15, 8, "");
}

TEST(AskValue, CompactWarningStandsOnOneRow) {
  Dialogue d({"0.015"});
  ValueQuestion q;
  q.prompt = {{17, 8, "Please type in the FREQUENCY (ex. .125 for 12.5%): "}};
  q.clearFrom = 18;
  q.limits.low = SoftLimit{below(0.02f), "That is a very LOW frequency.", std::nullopt};
  q.warningRow = 19;
  q.compact = true;
  EXPECT_THROW(askValue(d.con, q), InputEnded);
  EXPECT_ROW(d.con, 19, 8, "That is a very LOW frequency. Do you want to CHANGE it?");
  EXPECT_ROW(d.con, 21, 8, "Enter Y (YES) or N (NO): ");
}

TEST(AskValue, DefaultOfferTakenOrRefusedByAHardLimit) {
  ValueQuestion q;
  q.offer = DefaultOffer{55.0f, {{5, 8, "The default"}, {7, 8, "Do you want to use the DEFAULT value?"}}, 9};
  q.prompt = {{11, 8, "Type: "}};
  q.clearFrom = 12;
  Dialogue taken({"y"});
  EXPECT_EQ(askValue(taken.con, q), 55.0f);

  // A default below a hard limit shows the message and goes on to the question.
  q.limits.hard = {{below(60.0f), {{22, 8, "*** first"}, {23, 8, "*** second"}}}};
  Dialogue refused({"y"});
  EXPECT_THROW(askValue(refused.con, q), InputEnded);
  EXPECT_ROW(refused.con, 22, 8, "*** first");
  EXPECT_ROW(refused.con, 23, 8, "*** second");
  EXPECT_ROW(refused.con, 11, 8, "Type: ");
  EXPECT_EQ(refused.con.bells(), 1);
}

TEST(AskChoice, ReturnsTheLetterAsTypedAndRepeatsWithoutClearing) {
  Dialogue d({"x", "fILE"});
  d.con.PSTRING(2, 8, "kept");
  const ChoiceQuestion q{"pick", {{5, 8, "Pick: "}}, 7, "FK", {23, 0, "*** Please type either an F or a K."}};
  // The first character of "fILE" matches "FK" regardless of case but is returned as typed. The
  // refused "x" rings one bell and does not clear row 2.
  EXPECT_EQ(askChoice(d.con, q), 'f');
  EXPECT_ROW(d.con, 2, 8, "kept");
  EXPECT_EQ(d.con.bells(), 1);
}

TEST(Filerr, ShowsTheNamePaddedTo40) {
  Dialogue d({});
  FILERR(d.con, "STACK1.DAT  ");
  // The 12-character name is padded with blanks to 40, so its 10 letters are followed by 30
  // blanks.
  EXPECT_ROW(d.con, 23, 8, "*** I can't find file STACK1.DAT" + std::string(30, ' '));
  EXPECT_EQ(d.con.bells(), 1);
}

TEST(AskText, KeepsTheFirstCharactersPadded) {
  Dialogue d({std::string(60, 'c'), ""});
  EXPECT_EQ(askText(d.con, 12, 8, 48, "text"), std::string(48, 'c'));
  EXPECT_EQ(askText(d.con, 12, 8, 48, "text"), std::string(48, ' '));
}
