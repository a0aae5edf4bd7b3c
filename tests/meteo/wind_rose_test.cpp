/*
 * Tests the keyboard entry and review of a wind rose. GETWRK asks for the four identification
 * lines, then the unit, the calm and each direction's frequency and speed, through GETUNITS,
 * GETCALM, GETFREQ and GETSPEED. CHECKWR shows the rose, checks that calm plus frequencies sum to
 * 0.99 to 1.01, and lets a direction or the calm be changed before asking again. ScreenLog keeps a
 * copy of the screen at each read, so Dialogue::before(n) shows what stood on screen when answer n
 * was awaited. roseSummingTo builds roses whose float sum is exact, to probe the sum limits.
 */
#include "meteo/wind_rose.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/edit.hpp"
#include "test_support.hpp"

namespace {
// Keeps a copy of the screen each time the dialogue waits for a line.
class ScreenLog : public Terminal {
 public:
  // One copy per read, so the index of a screen is the index of the answer that followed it.
  void beforeRead(const Screen& screen) override { shown.push_back(screen); }
  void afterRead(const Screen&, int, int, const std::string&) override {}
  void finish(const Screen&) override {}
  std::vector<Screen> shown;
};

// A run whose screen can be looked at as it stood before each answer.
struct Dialogue {
  // Members are initialised in declaration order, so keyboard and log exist before con takes them,
  // and con and printer exist before run.
  explicit Dialogue(std::vector<std::string> lines)
      : keyboard(std::move(lines)), con(keyboard, log), run(con, printer, fixedClock) {}
  // The screen when answer n (counted from 0) was waited for.
  const Screen& before(std::size_t n) const { return log.shown.at(n); }

  ScriptKeyboard keyboard;
  ScreenLog log;
  Console con;
  CapturingPrinter printer;
  RunContext run;
};

const std::string kYesNo = "Enter Y (YES) or N (NO): ";
const std::string kFreqPrompt = "Please type in the FREQUENCY (ex. .125 for 12.5%): ";
const std::string kCalmPrompt = "Please type in the percentage CALM (ex. .125 for 12.5%): ";
const std::string kNumberPrompt = "Type in the NUMBER of the one you want to change (0 for calm): ";

// Calm 0 and frequencies whose single-precision sum is exactly `sum`: fifteen times 0.0625
// (exact) and the rest in the last direction, which the subtraction gives exactly.
WindRose roseSummingTo(float sum) {
  WindRose rose;
  rose.FREQ.fill(0.0625f);
  rose.FREQ[15] = sum - 0.9375f;
  rose.SPEED.fill(3.0f);
  return rose;
}
}  // namespace

TEST(WindRoseEntry, AsksTheIdentificationTheUnitTheCalmAndEachDirection) {
  // The third answer has 50 characters, so it is cut to 48; "3" picks knots, and "0.1" is the
  // calm.
  std::vector<std::string> lines = {"Local airport", "1985-1989", std::string(50, 'L'), "2 miles", "3", "0.1"};
  for (int k = 0; k < 16; ++k) {
    // std::to_string prints six decimals, so direction 1 is typed as "0.051000"; speeds run 2.0 +
    // 0.25k, giving 5.75 for k = 15.
    lines.push_back(std::to_string(0.05f + 0.001f * k));
    lines.push_back(std::to_string(2.0 + 0.25 * k));
  }
  Dialogue d(lines);
  WindRose rose;
  GETWRK(d.con, rose);

  const Screen& first = d.before(0);
  EXPECT_ROW(first, 5, 8, "I need some information identifying the wind rose.");
  EXPECT_ROW(first, 6, 8, "You may enter up to 48 characters in response to each prompt.");
  EXPECT_ROW(first, 8, 8, "Type in the source of wind rose data: ");
  // The answer is typed two rows below its prompt, one column in.
  EXPECT_EQ(first.cursorRow(), 10);
  EXPECT_EQ(first.cursorCol(), 9);
  const Screen& fourth = d.before(3);
  EXPECT_ROW(fourth, 20, 8, "Type in the distance from the wind rose to your facility: ");
  EXPECT_EQ(fourth.cursorRow(), 22);
  EXPECT_EQ(fourth.cursorCol(), 9);

  const Screen& units = d.before(4);
  EXPECT_ROW(units, 5, 0, "");  // a cleared screen
  EXPECT_ROW(units, 9, 8, "What UNITS are the wind rose speeds in:");
  EXPECT_ROW(units, 11, 8, "    1) meters/second");
  EXPECT_ROW(units, 12, 8, "    2) miles/hour");
  EXPECT_ROW(units, 13, 8, "    3) knots");
  EXPECT_ROW(units, 15, 8, "Enter a 1, 2, or 3: ");

  const Screen& calm = d.before(5);
  EXPECT_ROW(calm, 15, 0, "");
  EXPECT_ROW(calm, 7, 8, kCalmPrompt);
  EXPECT_EQ(calm.cursorCol(), 8 + static_cast<int>(kCalmPrompt.size()));

  const Screen& north = d.before(6);
  EXPECT_ROW(north, 1, 8, "As I give you each direction, please type in:");
  EXPECT_ROW(north, 3, 8, "   1) the FREQUENCY the wind blows FROM that direction, and");
  EXPECT_ROW(north, 4, 8, "                                   ---- ");
  EXPECT_ROW(north, 5, 8, "   2) its average SPEED from that direction.");
  EXPECT_ROW(north, 7, 0, "");
  EXPECT_ROW(north, 15, 8, "Wind FROM: N");
  EXPECT_ROW(north, 17, 8, kFreqPrompt);
  EXPECT_ROW(d.before(7), 15, 8, "Wind FROM: N");
  EXPECT_ROW(d.before(7), 17, 8, "Please type in the wind SPEED (knots): ");
  EXPECT_ROW(d.before(8), 15, 8, "Wind FROM: NNE");
  EXPECT_ROW(d.before(8), 17, 8, kFreqPrompt);
  EXPECT_ROW(d.before(8), 18, 0, "");  // the previous direction's answers are gone
  EXPECT_ROW(d.before(36), 15, 8, "Wind FROM: NNW");

  EXPECT_EQ(rose.WRID[0], edit::pad("Local airport", 48));
  EXPECT_EQ(rose.WRID[1], edit::pad("1985-1989", 48));
  EXPECT_EQ(rose.WRID[2], std::string(48, 'L'));  // a longer answer keeps its first 48
  EXPECT_EQ(rose.WRID[3], edit::pad("2 miles", 48));
  EXPECT_EQ(rose.IUNITS, 3);
  EXPECT_EQ(rose.CALM, 0.1f);
  EXPECT_EQ(rose.FREQ[0], 0.05f);
  EXPECT_EQ(rose.SPEED[0], 2.0f);
  EXPECT_EQ(rose.SPEED[15], 5.75f);
  // One read per answer shows that no value set off a warning question: frequencies 0.050 to 0.065
  // and speeds 2 to 5.75 knots.
  EXPECT_EQ(d.con.reads(), static_cast<long>(lines.size()));
}

TEST(WindRoseEntry, UnitIsOneTwoOrThreeAndRefusesAnythingElse) {
  Dialogue d({"4", "", "2 please"});
  // "4" and an empty line are refused with a bell each; "2 please" is taken as 2.
  EXPECT_EQ(GETUNITS(d.con), 2);
  EXPECT_EQ(d.con.bells(), 2);
  EXPECT_ROW(d.before(1), 23, 0, "*** Please type a 1, 2, or 3.");
  EXPECT_ROW(d.before(1), 15, 8, "Enter a 1, 2, or 3: ");
  EXPECT_ROW(d.con, 23, 0, "");
}

TEST(WindRoseEntry, CalmAcceptsZeroAndRefusesNegativeValuesAndOne) {
  Dialogue d({"-0.01", "1.0", "0"});
  // The second argument is the row of the calm prompt, 15 here; -0.01 and 1.0 are refused, and 0
  // is kept.
  EXPECT_EQ(GETCALM(d.con, 15), 0.0f);
  EXPECT_EQ(d.con.bells(), 2);
  EXPECT_ROW(d.before(0), 15, 8, kCalmPrompt);
  EXPECT_ROW(d.before(1), 23, 0, "*** The percentage calm must not be less than zero.");
  EXPECT_ROW(d.before(2), 23, 0, "*** The percentage calm must be less than 1.0.");
}

namespace {
// One run of a single question: the answers, the value kept, and a row shown before answer 2.
struct LimitCase {
  std::vector<std::string> lines;
  float value;
  int bells;
  int row, col;  // where `shown` stands before the second answer (when there is one)
  std::string shown;
};

void checkLimitCase(Dialogue& d, float value, const LimitCase& c) {
  // The value kept, the bells and the read count are checked for every case.
  EXPECT_EQ(value, c.value) << c.lines.front();
  EXPECT_EQ(d.con.bells(), c.bells) << c.lines.front();
  EXPECT_EQ(d.con.reads(), static_cast<long>(c.lines.size())) << c.lines.front();
  // The screen before a second answer exists only when there was a refusal or a warning; row 19 is
  // a warning question, with the yes/no prompt on row 21 below it.
  if (c.lines.size() > 1) {
    EXPECT_ROW(d.before(1), c.row, c.col, c.shown);
    if (c.row == 19) {
      EXPECT_ROW(d.before(1), 21, 8, kYesNo);
    }
  }
}
}  // namespace

TEST(WindRoseEntry, FrequencyRefusesAtMost001AndWarnsBelow002AndAbove02) {
  // 0.01 is refused with a bell; 0.011 and 0.019 are warned as low, and 0.21 as high, without a
  // bell. Answering Y asks again, and the new 0.02 passes silently, as does 0.2.
  const LimitCase cases[] = {
      {{"0.01", "0.05"}, 0.05f, 1, 23, 0, "*** The frequency must be greater than 0.01"},
      {{"0.011", "N"}, 0.011f, 0, 19, 8, "That is a very LOW frequency. Do you want to CHANGE it?"},
      {{"0.019", "Y", "0.02"}, 0.02f, 0, 19, 8, "That is a very LOW frequency. Do you want to CHANGE it?"},
      {{"0.2"}, 0.2f, 0, 0, 0, ""},
      {{"0.21", "N"}, 0.21f, 0, 19, 8, "That is a very HIGH frequency. Do you want to CHANGE it?"},
  };
  for (const LimitCase& c : cases) {
    Dialogue d(c.lines);
    const float F = GETFREQ(d.con, "N");
    EXPECT_ROW(d.before(0), 17, 8, kFreqPrompt);
    checkLimitCase(d, F, c);
  }
}

TEST(WindRoseEntry, SpeedLimitsApplyToTheNumberAsTypedInItsUnit) {
  struct Case {
    int IUNITS;
    std::string prompt;
    LimitCase limits;
  };
  // Limits depend on the unit: in meters/s 0.1 is refused, 0.99 is warned low and 1.0 and 8.0
  // pass; in miles/hr 20 is warned high and 1.5 passes; in knots 8.01 is warned high. A lower-case
  // "y" counts as yes.
  const Case cases[] = {
      {1, "Please type in the wind SPEED (meters/s): ",
       {{"0.1", "2"}, 2.0f, 1, 23, 0, "*** The wind speed must be greater than 0.1"}},
      {1, "Please type in the wind SPEED (meters/s): ",
       {{"0.99", "N"}, 0.99f, 0, 19, 8, "That is a very LOW wind speed. Do you want to CHANGE it?"}},
      {1, "Please type in the wind SPEED (meters/s): ", {{"1.0"}, 1.0f, 0, 0, 0, ""}},
      {1, "Please type in the wind SPEED (meters/s): ", {{"8.0"}, 8.0f, 0, 0, 0, ""}},
      {2, "Please type in the wind SPEED (miles/hr): ",
       {{"20", "N"}, 20.0f, 0, 19, 8, "That is a very HIGH wind speed. Do you want to CHANGE it?"}},
      {2, "Please type in the wind SPEED (miles/hr): ", {{"1.5"}, 1.5f, 0, 0, 0, ""}},
      {3, "Please type in the wind SPEED (knots): ", {{"8.01", "y", "7"}, 7.0f, 0, 19, 8,
                                                      "That is a very HIGH wind speed. Do you want to CHANGE it?"}},
  };
  for (const Case& c : cases) {
    Dialogue d(c.limits.lines);
    const float S = GETSPEED(d.con, c.IUNITS, "N");
    EXPECT_ROW(d.before(0), 17, 8, c.prompt);
    checkLimitCase(d, S, c.limits);
  }
}

TEST(WindRoseReview, ShowsTheWindRoseInTwoColumnsOfEight) {
  WindRose rose;
  rose.CALM = 0.08f;
  for (int i = 0; i < 16; ++i) {
    rose.FREQ[static_cast<std::size_t>(i)] = 0.05f + 0.001f * static_cast<float>(i);
    // Speeds are 1.5 × (i + 1), so direction 9 (index 8) shows 13.5.
    rose.SPEED[static_cast<std::size_t>(i)] = 1.5f * static_cast<float>(i + 1);
  }
  rose.IUNITS = 3;
  rose.MODIFD = true;  // set again on entry
  Dialogue d({"Y"});
  // The sum is 0.08 + 16 × 0.05 + 0.001 × 120 = 1.0, so the review asks "OK?" at once.
  CHECKWR(d.con, rose);
  const Screen& s = d.before(0);
  EXPECT_ROW(s, 0, 0, " Percent calm: 0.080");
  EXPECT_ROW(s, 1, 0, "   Wind             Speed     |     Wind             Speed  ");
  EXPECT_ROW(s, 2, 0, "   FROM Frequency ( knots  )  |     FROM Frequency ( knots  )");
  EXPECT_ROW(s, 3, 0, "   ---- --------- ----------  |     ---- --------- ----------");
  // Directions 1 to 8 fill the left column and 9 to 16 the right, each on the same row.
  EXPECT_ROW(s, 4, 0, " 1 N      0.050       1.5     |   9 S      0.058      13.5  ");
  EXPECT_ROW(s, 5, 0, " 2 NNE    0.051       3.0     |  10 SSW    0.059      15.0  ");
  EXPECT_ROW(s, 11, 0, " 8 SSE    0.057      12.0     |  16 NNW    0.065      24.0  ");
  EXPECT_ROW(s, 12, 0, "");
  EXPECT_ROW(s, 13, 8, "Are the above values OK?");
  EXPECT_ROW(s, 15, 8, kYesNo);
  // Answering Y to a good sum clears MODIFD.
  EXPECT_FALSE(rose.MODIFD);
  EXPECT_EQ(d.con.bells(), 0);
}

TEST(WindRoseReview, ReviewHeadingShowsTheUnitLabel) {
  for (int IUNITS : {1, 2}) {
    WindRose rose = roseSummingTo(1.0f);
    rose.IUNITS = IUNITS;
    Dialogue d({"Y"});
    CHECKWR(d.con, rose);
    const std::string label = IUNITS == 1 ? "meters/s" : "miles/hr";
    EXPECT_ROW(d.before(0), 2, 0, "   FROM Frequency (" + label + ")  |     FROM Frequency (" + label + ")");
  }
}

TEST(WindRoseReview, ASumOutside099To101GoesStraightToTheCorrection) {
  struct Case {
    float sum;
    bool good;
    const char* shown;
  };
  // Each limit is tried together with its nearest float outside it; 0.99 and 1.01 themselves pass,
  // and a value just outside still prints as "0.990" or "1.010".
  const Case cases[] = {
      {0.985f, false, "0.985"},
      {std::nextafter(0.99f, 0.0f), false, "0.990"},
      {0.99f, true, ""},
      {1.0f, true, ""},
      {1.01f, true, ""},
      {std::nextafter(1.01f, 2.0f), false, "1.010"},
      {1.015f, false, "1.015"},
  };
  for (const Case& c : cases) {
    WindRose rose = roseSummingTo(c.sum);
    // With no answers, the first read throws, which shows whether the review started with "OK?" or
    // with the correction.
    Dialogue d({});
    EXPECT_THROW(CHECKWR(d.con, rose), InputEnded);  // stopped at the first question
    if (c.good) {
      EXPECT_ROW(d.con, 13, 8, "Are the above values OK?");
      EXPECT_ROW(d.con, 15, 8, kYesNo);
      EXPECT_ROW(d.con, 22, 0, "");
      EXPECT_EQ(d.con.bells(), 0);
      EXPECT_FALSE(rose.MODIFD);
    } else {
      EXPECT_ROW(d.con, 13, 8, kNumberPrompt);
      EXPECT_ROW(d.con, 15, 0, "");
      EXPECT_ROW(d.con, 22, 8, std::string("*** CALM plus FREQUENCIES sum to: ") + c.shown);
      EXPECT_ROW(d.con, 23, 0, "*** Please correct frequencies so sum is between 0.99 and 1.01");
      EXPECT_EQ(d.con.bells(), 1);
      // A bad sum rings a bell, sets MODIFD and asks for a number straight away.
      EXPECT_TRUE(rose.MODIFD);
    }
  }
}

TEST(WindRoseReview, CorrectionTakesTheIntegerPartOfNumbersFrom0To16) {
  WindRose rose = roseSummingTo(1.0f);
  // 0.002 + 15 × 0.0625 + 0.0605 = 1.0, so the first question is "OK?", answered N.
  rose.CALM = 0.002f;
  rose.FREQ[15] = 0.0605f;
  // 17 and -1 are refused (two bells), and 16.5 selects direction 16. After the new values the
  // review is shown again, and the N that follows leads to -0.5, whose integer part 0 selects the
  // calm.
  Dialogue d({"N", "17", "-1", "16.5", "0.0625", "3.5", "N", "-0.5", "0", "Y"});
  CHECKWR(d.con, rose);

  EXPECT_ROW(d.before(1), 13, 8, kNumberPrompt);
  EXPECT_ROW(d.before(1), 15, 0, "");  // the yes/no prompt is blanked
  EXPECT_ROW(d.before(2), 23, 0, "*** NUMBER must be between 0 and 16.");
  EXPECT_ROW(d.before(3), 23, 0, "*** NUMBER must be between 0 and 16.");
  EXPECT_ROW(d.before(4), 15, 8, "Wind FROM: NNW");  // 16.5 is direction 16
  EXPECT_ROW(d.before(4), 17, 8, kFreqPrompt);
  EXPECT_ROW(d.before(4), 23, 0, "");
  EXPECT_ROW(d.before(5), 17, 8, "Please type in the wind SPEED (meters/s): ");
  // The edited direction 16 shows the new 0.0625 as 0.062 at three decimals and its speed of 3.5.
  EXPECT_ROW(d.before(6), 11, 0, " 8 SSE    0.062       3.0     |  16 NNW    0.062       3.5  ");
  EXPECT_ROW(d.before(6), 13, 8, "Are the above values OK?");
  EXPECT_ROW(d.before(8), 15, 8, kCalmPrompt);  // -0.5 is the calm
  EXPECT_ROW(d.before(9), 0, 0, " Percent calm: 0.000");

  EXPECT_EQ(d.con.bells(), 2);
  EXPECT_EQ(rose.FREQ[15], 0.0625f);
  EXPECT_EQ(rose.SPEED[15], 3.5f);
  EXPECT_EQ(rose.CALM, 0.0f);
  // Any change made through the correction leaves MODIFD set after the final Y.
  EXPECT_TRUE(rose.MODIFD);
}

TEST(WindRoseReview, ModifiedStaysSetWhenNothingChangesInSubstance) {
  WindRose rose = roseSummingTo(1.0f);
  // Choosing the calm and typing the same 0 still counts as a change.
  Dialogue d({"N", "0", "0", "Y"});
  CHECKWR(d.con, rose);
  EXPECT_TRUE(rose.MODIFD);
  EXPECT_EQ(rose.CALM, 0.0f);
}
