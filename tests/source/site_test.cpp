// The site and vent questions on the screen: prompt and warning rows, and every hard limit and
// LOW/HIGH threshold at its boundary, with the flag each sets and the report line of the value.
#include "source/site.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "source/vents.hpp"
#include "test_support.hpp"

namespace {
// One question, asked of vent 2 of 2 so that its screen carries the vent title.
struct Question {
  const char* name;
  std::function<float(ScriptedRun&)> ask;
  std::vector<ScreenText> screen;  // the rows shown while the answer waits
  int warningRow;                  // LOW/HIGH warning; "Do you want to CHANGE it?" two rows below
};

const std::vector<Question>& questions() {
  static const std::vector<Question> kQuestions = {
      {"height", [](ScriptedRun& s) { return GETH(s.con, s.run.rpt, 2, 2, s.run.UNUSL); },
       {{2, 8, "ENTER DATA FOR VENT   2."},
        {4, 8, "I need the RELEASE HEIGHT."},
        {6, 8, "See the User's Guide for the definition of release height."},
        {8, 8, "Please type in a value for the RELEASE HEIGHT (meters): "}},
       10},
      {"diameter", [](ScriptedRun& s) { return GETD(s.con, s.run.rpt, 2, 2, s.run.UNUSL); },
       {{3, 8, "ENTER DATA FOR VENT   2."},
        {5, 8, "I need the VENT INSIDE DIAMETER."},
        {7, 8, "Please type in a value for the VENT DIAMETER (meters): "}},
       9},
      {"distance", [](ScriptedRun& s) { return GETX(s.con, s.run.rpt, 2, 2, s.run.UNUSL); },
       {{3, 8, "ENTER DATA FOR VENT   2."},
        {5, 8, "Please type in the DISTANCE"},
        {6, 8, "from the RECEPTOR to the SOURCE (meters): "}},
       8},
      {"flow", [](ScriptedRun& s) { return GETV(s.con, s.run.rpt, 2, 2, s.run.UNUSL); },
       {{3, 8, "ENTER DATA FOR VENT   2."}, {5, 8, "Enter a value for the volumetric flow rate (cu m/sec): "}},
       8},
      {"rate", [](ScriptedRun& s) { return GETQ(s.con, 2, ReleaseUnit::kPerYear); },
       {{5, 8, "Type in radon release RATE for vent  2, (Curies/YEAR): "}},
       0},
  };
  return kQuestions;
}

const Question& question(const std::string& name) {
  for (const Question& q : questions()) {
    if (q.name == name) return q;
  }
  throw std::logic_error("no question " + name);
}

// What one typed value does: refused with a message, warned about, or taken as it stands.
struct Boundary {
  const char* question;
  const char* typed;
  const char* refusal;          // the message on row 23, or nullptr
  const char* warning;          // the LOW/HIGH warning, or nullptr
  std::optional<Unusual> flag;  // set by the warning
  const char* reportLine;       // the result line once the value is kept (12 blanks first), or nullptr
};

const Boundary kBoundaries[] = {
    // Release height: negative refused, 0 < h < 0.1 refused, 0.1 <= h < 0.2 LOW, above 5 HIGH.
    {"height", "-0.001", "*** The release height may not be negative.", nullptr, {}, nullptr},
    {"height", "0", nullptr, nullptr, {}, "Ground level release."},
    {"height", "0.099", "*** The release height must be 0 or greater than 0.1 meters.", nullptr, {}, nullptr},
    {"height", "0.1", nullptr, "That is a very LOW release height.", Unusual::kHeightLow, "Release Height  0.10 meters."},
    {"height", "0.199", nullptr, "That is a very LOW release height.", Unusual::kHeightLow, nullptr},
    {"height", "0.2", nullptr, nullptr, {}, "Release Height  0.20 meters."},
    {"height", "5", nullptr, nullptr, {}, "Release Height  5.00 meters."},
    {"height", "5.001", nullptr, "That is a very HIGH release height.", Unusual::kHeightHigh, "Release Height  5.00 meters."},
    {"height", "100", nullptr, "That is a very HIGH release height.", Unusual::kHeightHigh, "Release Height ***** meters."},
    // Diameter: 0 refused, below 0.5 SMALL, above 3 BIG.
    {"diameter", "0", "*** The vent diameter must be positive.", nullptr, {}, nullptr},
    {"diameter", "0.001", nullptr, "That is a very SMALL vent.", Unusual::kDiameterSmall, "Vent diameter  0.00 meters."},
    {"diameter", "0.5", nullptr, nullptr, {}, "Vent diameter  0.50 meters."},
    {"diameter", "3", nullptr, nullptr, {}, "Vent diameter  3.00 meters."},
    {"diameter", "3.001", nullptr, "That is a very BIG vent.  ", Unusual::kDiameterLarge, "Vent diameter  3.00 meters."},
    // Receptor distance: 0 refused, below 500 SHORT, above 60000 LONG.
    {"distance", "0", "*** This distance must be greater than 0.", nullptr, {}, nullptr},
    {"distance", "499.9", nullptr, "That is a very SHORT distance.", Unusual::kReceptorClose,
     "Distance from the source to the receptor is 499 meters."},
    {"distance", "500", nullptr, nullptr, {}, "Distance from the source to the receptor is 500 meters."},
    {"distance", "60000", nullptr, nullptr, {}, "Distance from the source to the receptor is 60000 meters."},
    {"distance", "60000.1", nullptr, "That is a very LONG distance. ", Unusual::kReceptorFar,
     "Distance from the source to the receptor is 60000 meters."},
    // Flow rate: 0 refused, below 6 SMALL, above 270 LARGE.
    {"flow", "0", "*** The flow rate must be greater than 0.", nullptr, {}, nullptr},
    {"flow", "5.99", nullptr, "That is a very SMALL flow rate.", Unusual::kFlowLow, "Volumetric flow rate is   5.990 cu m/sec."},
    {"flow", "6", nullptr, nullptr, {}, "Volumetric flow rate is   6.000 cu m/sec."},
    {"flow", "270", nullptr, nullptr, {}, "Volumetric flow rate is 270.000 cu m/sec."},
    {"flow", "270.01", nullptr, "That is a very LARGE flow rate.", Unusual::kFlowHigh, "Volumetric flow rate is 270.010 cu m/sec."},
    // Release rate: only a positive value is taken, with no warning however small or large.
    {"rate", "0", "*** The release rate must be > 0.", nullptr, {}, nullptr},
    {"rate", "-1", "*** The release rate must be > 0.", nullptr, {}, nullptr},
    {"rate", "1E-30", nullptr, nullptr, {}, nullptr},
    {"rate", "1E30", nullptr, nullptr, {}, nullptr},
};

}  // namespace

TEST(SiteQuestions, ShowTheirScreensAndJudgeEveryBoundary) {
  for (const Boundary& b : kBoundaries) {
    SCOPED_TRACE(std::string(b.question) + " typed " + b.typed);
    const Question& q = question(b.question);
    if (b.refusal != nullptr || b.warning != nullptr) {
      // Only the value is typed: look at the screen where the next answer waits.
      OpenRun open({b.typed});
      Console& con = open.s.con;
      EXPECT_THROW(q.ask(open.s), InputEnded);
      for (const ScreenText& t : q.screen) {
        const bool promptRow = &t == &q.screen.back();
        // The prompt is shown again after a refusal; after a warning it still shows the answer.
        EXPECT_ROW(con, t.row, t.col, t.text + std::string(promptRow && b.warning != nullptr ? b.typed : ""));
      }
      if (b.refusal != nullptr) {
        EXPECT_ROW(con, 23, 8, b.refusal);
        EXPECT_EQ(con.bells(), 1);
      } else {
        EXPECT_ROW(con, q.warningRow, 8, b.warning);
        EXPECT_ROW(con, q.warningRow + 2, 8, "Do you want to CHANGE it?");
        EXPECT_ROW(con, q.warningRow + 4, 8, "Enter Y (YES) or N (NO): ");
        EXPECT_TRUE(b.flag && open.s.run.UNUSL.isSet(*b.flag)) << "set as soon as the warning shows";
      }
    }
    if (b.refusal != nullptr) continue;
    // Kept: the value is taken as typed and its result line reported.
    OpenRun open({b.typed, "n"});
    const float value = q.ask(open.s);
    EXPECT_EQ(value, std::strtof(b.typed, nullptr));
    for (int k = 1; k <= 20; ++k) {
      const auto flag = static_cast<Unusual>(k);
      EXPECT_EQ(open.s.run.UNUSL.isSet(flag), b.flag == flag) << "flag " << k;
    }
    if (b.reportLine != nullptr) {
      const std::vector<std::string> expected = {"", std::string(12, ' ') + b.reportLine};
      const std::vector<std::string> lines = open.reportLines();
      EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), expected);
    }
  }
}

TEST(SiteQuestions, WarningRowsAreBlankedAfterTheAnswer) {
  OpenRun open({"10", "y", "4"});
  EXPECT_EQ(GETH(open.s.con, open.s.run.rpt, 1, 1, open.s.run.UNUSL), 4.0f);
  EXPECT_ROW(open.s.con, 2, 0, "");  // one vent: no title
  EXPECT_ROW(open.s.con, 10, 0, "");
  EXPECT_ROW(open.s.con, 12, 0, "");
  EXPECT_TRUE(open.s.run.UNUSL.isSet(Unusual::kHeightHigh));  // kept after the change
  EXPECT_EQ(open.reportLines()[1], "        Release Height  4.00 meters.");
}

TEST(VentQuestions, CountIsCutTowardZeroAndMustBeAPositive32BitInteger) {
  struct Case {
    std::vector<std::string> answers;
    int NSTK;
    int bells;
  };
  const Case cases[] = {
      {{"n"}, 1, 0},                     // one vent: no count asked
      {{"y", "1"}, 1, 0},
      {{"y", "2.9"}, 2, 0},
      {{"y", "0.5", "3"}, 3, 1},         // 0.5 cuts to 0
      {{"y", "-2", "2"}, 2, 1},
      {{"y", "2147483648", "2147483520"}, 2147483520, 1},  // 2^31 does not fit; the largest float below it does
  };
  for (const Case& c : cases) {
    ScriptedRun s(c.answers);
    EXPECT_EQ(GETNSTK(s.con), c.NSTK) << c.answers.back();
    EXPECT_EQ(s.con.bells(), c.bells) << c.answers.back();
  }
  ScriptedRun refused({"y", "0"});
  EXPECT_THROW(GETNSTK(refused.con), InputEnded);
  EXPECT_ROW(refused.con, 23, 1, "The number of vents must be greater than zero.");
  EXPECT_ROW(refused.con, 5, 8, "Enter the number of vents: ");
}

TEST(VentQuestions, RatePromptCarriesTheVentNumberAndTheUnit) {
  ScriptedRun year({""});
  EXPECT_THROW(GETQ(year.con, 1, ReleaseUnit::kPerYear), InputEnded);
  EXPECT_ROW(year.con, 5, 8, "Type in radon release RATE for vent  1, (Curies/YEAR): ");
  ScriptedRun second({"2.5"});
  EXPECT_EQ(GETQ(second.con, 100, ReleaseUnit::kPerSecond), 2.5f);
  EXPECT_EQ(second.con.row(5).substr(8, 42), "Type in radon release RATE for vent100, (C");
  ScriptedRun wide({""});
  EXPECT_THROW(GETQ(wide.con, 1000, ReleaseUnit::kPerSecond), InputEnded);
  EXPECT_EQ(wide.con.row(5).substr(39, 13), "vent***, (Cur");
  EXPECT_EQ(wide.con.cursorCol(), 63);
}

TEST(VentQuestions, UnitIsYOrSInEitherCase) {
  ScriptedRun s({" y", "x", "yes"});
  EXPECT_EQ(GETQUNIT(s.con), ReleaseUnit::kPerYear);
  EXPECT_EQ(s.con.bells(), 2);
  ScriptedRun sec({"s"});
  EXPECT_EQ(GETQUNIT(sec.con), ReleaseUnit::kPerSecond);
}
