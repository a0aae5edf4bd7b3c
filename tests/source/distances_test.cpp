/*
 * Tests the steps that fill a stack's DirectionArray. GETDFK asks whether the distances come from
 * a file or the keyboard. GETDK and GETDIST take the typed distances in display order from N.
 * CHECKD shows the table and lets single entries be changed. STKDIST runs the whole sequence: it
 * saves typed distances to a new file, reads file distances, sets the unusual flags from the final
 * values and writes the report table. Display number n is stored at index DORDER[n-1]-1.
 */
#include "source/distances.hpp"

#include <gtest/gtest.h>

#include <set>

#include "source/distance_file.hpp"
#include "test_support.hpp"

namespace {
// DDIST index (0-based) of the north and of the south: the north is typed first, stored ninth.
constexpr std::size_t kNorth = 8;
constexpr std::size_t kNorthNorthEast = 9;
constexpr std::size_t kSouth = 0;
constexpr std::size_t kNorthNorthWest = 7;

// Keyboard lines that type display numbers 1 to 16 as 1000, 2000, ... 16000 m.
std::vector<std::string> typedThousands() {
  std::vector<std::string> lines;
  for (int n = 1; n <= 16; ++n) lines.push_back(std::to_string(1000 * n));
  return lines;
}

std::vector<std::string> concat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// True when some line of the report file is exactly `line`.
bool reportHas(const std::string& file, const std::string& line) {
  for (const std::string& l : reportLines(file)) {
    if (l == line) return true;
  }
  return false;
}

std::set<std::string> filesHere() {
  std::set<std::string> names;
  // Every entry of the current directory is listed, so any file written beyond the expected ones
  // would break the set comparison.
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}
}  // namespace

TEST(DistancesTest, StackTitleFitsTwoDigits) {
  EXPECT_EQ(stackTitle(2), "ENTER DATA FOR STACK  2.");
  EXPECT_EQ(stackTitle(99), "ENTER DATA FOR STACK 99.");
  // The stack number has two places, so 100 is shown as asterisks.
  EXPECT_EQ(stackTitle(100), "ENTER DATA FOR STACK **.");
}

TEST(DistancesTest, FileOrKeyboardKeepsTheLetterAsTyped) {
  // 'x' and an empty line are each refused with a bell; the lower-case 'f' is returned as typed.
  ScriptedRun s({"x", "", "f"});
  EXPECT_EQ(GETDFK(s.con, 3, 2), 'f');
  EXPECT_EQ(s.con.bells(), 2);
  EXPECT_ROW(s.con, 1, 8, "ENTER DATA FOR STACK  2.");
  EXPECT_ROW(s.con, 6, 8, "or from the KEYBOARD? (F=FILE, K=KEYBOARD): f");

  ScriptedRun wrong({"q"});
  EXPECT_THROW(GETDFK(wrong.con, 1, 1), InputEnded);
  // With a single vent, row 1 stays empty.
  EXPECT_ROW(wrong.con, 1, 0, "");  // one vent: no title
  EXPECT_ROW(wrong.con, 23, 8, "*** Please type either an F or a K.");
}

TEST(DistancesTest, TypedInTheOrderFromNorthStoredByDownwindIndex) {
  ScriptedRun s(typedThousands());
  DirectionArray DDIST{};
  GETDK(s.con, 1, 1, DDIST);
  EXPECT_EQ(DDIST[kNorth], 1000.0f);      // first typed
  EXPECT_EQ(DDIST[kSouth], 9000.0f);      // ninth typed
  EXPECT_EQ(DDIST[kNorthNorthWest], 16000.0f);  // last typed
  for (int n = 1; n <= 16; ++n) {
    // Display number n, typed as 1000 * n, must land at index DORDER[n - 1] - 1.
    EXPECT_EQ(DDIST[static_cast<std::size_t>(DORDER[static_cast<std::size_t>(n - 1)] - 1)], 1000.0f * n);
  }
  EXPECT_ROW(s.con, 3, 8, "As I give you each direction, please type in the DISTANCE (m) between");
  EXPECT_ROW(s.con, 16, 8, "the source and the receptor in the NNW: 16000");
}

struct DistanceCase {
  std::vector<std::string> keys;
  float expected;
  int bells;
  const char* row18;  // the warning left on row 18
};

TEST(DistancesTest, OneDistanceWithItsLimitsAndWarnings) {
  const std::string small = "That is a very SMALL distance. Do you want to CHANGE it?";
  const std::string large = "That is a very LARGE distance. Do you want to CHANGE it?";
  // Distances from 500 to 60000 m pass silently. Just outside that range a SMALL or LARGE warning
  // asks about a change: N keeps the value, and Y asks for it again. Zero, a negative value and a
  // number written with a comma are refused with one bell each, before a good value is given.
  const DistanceCase cases[] = {
      {{"500"}, 500.0f, 0, ""},
      {{"60000"}, 60000.0f, 0, ""},
      {{"499.9", "N"}, 499.9f, 0, small.c_str()},
      {{"60001", "n"}, 60001.0f, 0, large.c_str()},
      {{"499.9", "Y", "700"}, 700.0f, 0, ""},  // changed: asked again
      {{"0", "-3", "800"}, 800.0f, 2, ""},
      {{"1,000", "800"}, 800.0f, 1, ""},
  };
  for (const DistanceCase& c : cases) {
    ScriptedRun s(c.keys);
    EXPECT_EQ(GETDIST(s.con, 1, "N  "), c.expected) << c.keys.front();
    EXPECT_EQ(s.con.bells(), c.bells) << c.keys.front();
    // An empty row18 means row 18 must be blank, checked from column 0.
    EXPECT_ROW(s.con, 18, c.row18[0] ? 8 : 0, c.row18);
    // GETDIST only warns; STKDIST sets the flags later from the final values.
    EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceClose) || s.run.UNUSL.isSet(Unusual::kDirectionDistanceFar)) << "the warnings set no flag";
  }
}

TEST(DistancesTest, DistanceScreenRowsAndRefusal) {
  ScriptedRun s({"0"});
  s.con.PSTRING(14, 8, "kept");
  s.con.PSTRING(15, 8, "cleared");
  // The refused 0 ends the script, so InputEnded is thrown with the refusal on row 23. Row 14,
  // above the question, is left as it was, while row 15 is rewritten.
  EXPECT_THROW(GETDIST(s.con, 1, "NNE"), InputEnded);
  EXPECT_ROW(s.con, 14, 8, "kept");
  EXPECT_ROW(s.con, 15, 8, "Please type in the distance (m) between ");
  EXPECT_ROW(s.con, 16, 8, "the source and the receptor in the NNE: ");
  EXPECT_ROW(s.con, 23, 8, "*** The distance must be greater than 0.");
}

TEST(DistancesTest, ReviewTableRows) {
  ScriptedRun s({"Y"});
  DirectionArray DDIST{};
  DDIST.fill(2000.0f);
  DDIST[kNorth] = 1000.0f;
  DDIST[kSouth] = 1500.0f;
  DDIST[kNorthNorthWest] = 1000000.0f;  // too wide for F8.1
  // Answering Y at once returns false; the correction test below returns true after changes.
  EXPECT_FALSE(CHECKD(s.con, 2, 7, DDIST));
  EXPECT_ROW(s.con, 1, 8, "ENTER DATA FOR STACK  7.");
  EXPECT_ROW(s.con, 3, 12, "#  DIR  DIST (m)     #  DIR  DIST (m)");
  EXPECT_ROW(s.con, 4, 12, "-- ---  --------     -- ---  --------");
  // Each row pairs display numbers n and n + 8 in two columns; the value too wide for its field
  // shows as asterisks.
  EXPECT_ROW(s.con, 6, 0, "            1  N     1000.0   |   9  S     1500.0");
  EXPECT_ROW(s.con, 7, 0, "            2  NNE   2000.0   |  10  SSW   2000.0");
  EXPECT_ROW(s.con, 13, 0, "            8  SSE   2000.0   |  16  NNW ********");
  EXPECT_ROW(s.con, 15, 8, "Are the above values OK?");
}

TEST(DistancesTest, ReviewRefusesNumbersOutsideOneToSixteen) {
  // N asks which entry to change; 0 and 17 are each refused with a bell, and then the script ends.
  ScriptedRun s({"N", "0", "17"});
  DirectionArray DDIST{};
  DDIST.fill(1000.0f);
  EXPECT_THROW(CHECKD(s.con, 1, 1, DDIST), InputEnded);
  EXPECT_EQ(s.con.bells(), 2);
  EXPECT_ROW(s.con, 15, 8, "Type in the NUMBER of the one you want to change: ");
  EXPECT_ROW(s.con, 17, 0, "");
  EXPECT_ROW(s.con, 23, 8, "*** NUMBER must be between 1 and 16.");
}

TEST(DistancesTest, ReviewCorrectionRewritesTheTable) {
  // 2.7 selects display number 2, the NNE.
  ScriptedRun s({"n", "2.7", "750", "N", "16", "3000", "Y"});
  DirectionArray DDIST{};
  DDIST.fill(1000.0f);
  EXPECT_TRUE(CHECKD(s.con, 1, 1, DDIST));
  EXPECT_EQ(DDIST[kNorthNorthEast], 750.0f);
  EXPECT_EQ(DDIST[kNorthNorthWest], 3000.0f);
  EXPECT_EQ(DDIST[kNorth], 1000.0f);
  EXPECT_ROW(s.con, 7, 0, "            2  NNE    750.0   |  10  SSW   1000.0");
  EXPECT_ROW(s.con, 13, 0, "            8  SSE   1000.0   |  16  NNW   3000.0");
  EXPECT_EQ(s.con.bells(), 0);
}

// A run with the report open in rep.lis, followed by the given keys.
class DistancesRunTest : public ::testing::Test {
 protected:
  ScriptedRun& start(std::vector<std::string> keys) {
    // The report's keys go first because opening it uses them.
    keys.insert(keys.begin(), {"F", "rep.lis"});
    scripted = std::make_unique<ScriptedRun>(std::move(keys));
    scripted->run.rpt.REPORT(0, "OpenReportFile");
    return *scripted;
  }
  ScopedTempDir dir;
  std::unique_ptr<ScriptedRun> scripted;
};

TEST_F(DistancesRunTest, TypedDistancesAreSavedAndFlaggedByTheirFinalValues) {
  // North typed 450, changed to 700 after the warning: no value stays below 500.
  std::vector<std::string> typed = typedThousands();
  typed[0] = "450";
  typed.insert(typed.begin() + 1, {"Y", "700"});
  typed[typed.size() - 1] = "70000";
  // After the typed values, N keeps the NNW's 70000 past its LARGE warning, Y accepts the table,
  // and typed.dat names the saved file.
  ScriptedRun& s = start(concat({{"K"}, typed, {"N", "Y", "typed.dat"}}));
  DirectionArray DDIST{};
  STKDIST(s.con, s.run.rpt, s.run.UNUSL, 1, 1, DDIST, s.run.newFiles);
  EXPECT_EQ(DDIST[kNorth], 700.0f);
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceClose));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceFar));  // NNW 70000, kept after the LARGE warning
  const std::string saved = readFile("typed.dat");
  // The saved file holds the final north value, 700, not the 450 first typed.
  EXPECT_NE(saved.find("'N  ' 7.00E+02\r\n"), std::string::npos);
  EXPECT_TRUE(reportHas("rep.lis", "        STACK DISTANCES, FILE: typed.dat"));
}

TEST_F(DistancesRunTest, CorrectedTypedDistancesAreSavedAsModified) {
  // N at the review, then 2.7 selects the NNE, 499.9 is typed, and N keeps it past the SMALL
  // warning. In the saved file the value is rounded to 5.00E+02.
  ScriptedRun& s = start(concat({{"k"}, typedThousands(), {"N", "2.7", "499.9", "N", "Y", "typed.dat"}}));
  DirectionArray DDIST{};
  STKDIST(s.con, s.run.rpt, s.run.UNUSL, 1, 1, DDIST, s.run.newFiles);
  EXPECT_EQ(DDIST[kNorthNorthEast], 499.9f);
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceClose));
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceFar));
  // The file holds the corrected value; the report still calls it modified.
  EXPECT_NE(readFile("typed.dat").find("'NNE' 5.00E+02\r\n"), std::string::npos);
  EXPECT_TRUE(reportHas("rep.lis", "        STACK DISTANCES, MODIFIED FILE: typed.dat"));
}

TEST_F(DistancesRunTest, FileDistancesSetFlagsWithoutWarningsAndCorrectionsStayOutOfTheFile) {
  DirectionArray inFile{};
  inFile.fill(1000.0f);
  inFile[kNorth] = 400.0f;
  inFile[kSouth] = 70000.0f;
  const std::string bytes = distanceFileBytes(inFile, kKeyboardTitleLine);
  writeFile("in.dat", bytes);
  // in.dat is read, then N, 16 and 2000 change the NNW, and Y accepts; no file name is asked for.
  ScriptedRun& s = start({"F", "in.dat", "N", "16", "2000", "Y"});
  DirectionArray DDIST{};
  STKDIST(s.con, s.run.rpt, s.run.UNUSL, 2, 1, DDIST, s.run.newFiles);
  EXPECT_EQ(DDIST[kNorth], 400.0f);
  EXPECT_EQ(DDIST[kNorthNorthWest], 2000.0f);
  // Both flags come from the file's own values, 400 at N and 70000 at S, and no warning was shown
  // for them.
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceClose));
  EXPECT_TRUE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceFar));
  EXPECT_EQ(readFile("in.dat"), bytes);
  // No new file appears, so corrections to file distances are not saved.
  EXPECT_EQ(filesHere(), (std::set<std::string>{"in.dat", "rep.lis"}));
  // Two vents put the title three places further in, and the correction marks the file as
  // modified.
  EXPECT_TRUE(reportHas("rep.lis", "           STACK DISTANCES, MODIFIED FILE: in.dat"));
}

TEST_F(DistancesRunTest, FileDistancesAcceptedAsTheyStand) {
  DirectionArray inFile{};
  inFile.fill(1000.0f);
  writeFile("in.dat", distanceFileBytes(inFile, kKeyboardTitleLine));
  ScriptedRun& s = start({"f", "in.dat", "Y"});
  DirectionArray DDIST{};
  STKDIST(s.con, s.run.rpt, s.run.UNUSL, 1, 1, DDIST, s.run.newFiles);
  EXPECT_EQ(DDIST, inFile);
  EXPECT_FALSE(s.run.UNUSL.isSet(Unusual::kDirectionDistanceClose) || s.run.UNUSL.isSet(Unusual::kDirectionDistanceFar));
  EXPECT_TRUE(reportHas("rep.lis", "        STACK DISTANCES, FILE: in.dat"));
  EXPECT_EQ(filesHere(), (std::set<std::string>{"in.dat", "rep.lis"}));
}
