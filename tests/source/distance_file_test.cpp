/*
 * Tests the stack distance file. distanceFileBytes writes two title lines and then 16 lines, each
 * a quoted direction and a distance, in the downwind order starting at S. Each distance is in
 * three-significant-digit E notation and each line ends in CR LF. parseDistanceFile reads such
 * text back into a DirectionArray, or into a DataLineError naming the first unusable data line.
 * SAVEDK asks through the scripted console for a new file name and writes the file; GETDF asks for
 * an existing file and reads it, and stops the run with an error screen and a report ending when
 * the contents are wrong. Tests that touch files run inside a ScopedTempDir.
 */
#include "source/distance_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>        // for signal, SIGXFSZ
#include <sys/resource.h>  // for setrlimit
#include <sys/stat.h>      // for mkfifo

#include "core/edit.hpp"
#include "context/abort.hpp"
#include "test_support.hpp"

namespace {
// The title lines expected in front of the data when kKeyboardTitleLine is passed.
const std::string kTitleLines = " STACK DISTANCES FILE CREATED FROM KEYBOARD.\r\n DIR  DISTANCE\r\n";
// The reason written to the report when GETDF stops the run over a bad file.
const std::string kReason = "Problem stopped due to error in STACK DISTANCE FILE.";

// Data lines 1 to 16 in the downwind order, data line k giving 100 * k metres.
std::vector<std::string> dataLines() {
  const char* const names[] = {"S  ", "SSW", "SW ", "WSW", "W  ", "WNW", "NW ", "NNW",
                               "N  ", "NNE", "NE ", "ENE", "E  ", "ESE", "SE ", "SSE"};
  std::vector<std::string> lines;
  for (int k = 1; k <= 16; ++k) lines.push_back("'" + std::string(names[k - 1]) + "' " + std::to_string(100 * k));
  return lines;
}

// A whole file: the two title lines, then the data lines, each ended by eol.
std::string fileOf(const std::vector<std::string>& data, const std::string& eol = "\r\n") {
  // The two title lines come first, so the data start on the file's third line.
  std::string contents = " title" + eol + " heading" + eol;
  for (const std::string& line : data) contents += line + eol;
  return contents;
}

DirectionArray hundreds() {
  DirectionArray DDIST{};
  // Index i holds 100 * (i + 1) m, matching dataLines, so a good parse of fileOf(dataLines())
  // equals hundreds().
  for (std::size_t i = 0; i < 16; ++i) DDIST[i] = 100.0f * static_cast<float>(i + 1);
  return DDIST;
}

// File names are kept padded to 40 characters, so expected DSFILE values and messages use the same
// padding.
std::string name40(const std::string& name) { return edit::pad(name, 40); }
}  // namespace

TEST(DistanceFileTest, WrittenBytes) {
  DirectionArray DDIST{};
  for (std::size_t i = 0; i < 16; ++i) DDIST[i] = 1000.0f * static_cast<float>(i + 1);
  DDIST[0] = 1500.0f;  // S
  // 1234 keeps three significant digits and is written as 1.23E+03. Below, 0.05 gets a negative
  // exponent and is written as 5.00E-02.
  DDIST[1] = 1234.0f;  // SSW: three significant digits are kept
  DDIST[3] = 0.05f;    // WSW
  DDIST[9] = 250.0f;   // NNE
  const std::string expected = kTitleLines +
                               "'S  ' 1.50E+03\r\n'SSW' 1.23E+03\r\n'SW ' 3.00E+03\r\n'WSW' 5.00E-02\r\n"
                               "'W  ' 5.00E+03\r\n'WNW' 6.00E+03\r\n'NW ' 7.00E+03\r\n'NNW' 8.00E+03\r\n"
                               "'N  ' 9.00E+03\r\n'NNE' 2.50E+02\r\n'NE ' 1.10E+04\r\n'ENE' 1.20E+04\r\n"
                               "'E  ' 1.30E+04\r\n'ESE' 1.40E+04\r\n'SE ' 1.50E+04\r\n'SSE' 1.60E+04\r\n";
  EXPECT_EQ(distanceFileBytes(DDIST, kKeyboardTitleLine), expected);
}

TEST(DistanceFileTest, AcceptedForms) {
  // Each form differs from the first data line in spacing, separator, sign, exponent or trailing
  // text, yet each must read as 100 m. A direction shorter than three characters inside the
  // apostrophes is accepted.
  const std::string forms[] = {"'S' 100", "'S  ',100", "  'S  '   1.0E2  anything after it", "'S  ' +1.e+2",
                               "'S  '\t100.", "'S  ' , 100"};
  for (const std::string& form : forms) {
    std::vector<std::string> data = dataLines();
    data[0] = form;
    const DistanceFileContents read = parseDistanceFile(fileOf(data));
    ASSERT_TRUE(std::holds_alternative<DirectionArray>(read)) << form;
    EXPECT_EQ(std::get<DirectionArray>(read), hundreds()) << form;
  }
  // Line feeds alone end the lines as well, and lines after the 18th are not read.
  std::vector<std::string> data = dataLines();
  // A 17th data line follows the 16 and must be ignored.
  data.push_back("anything");
  const DistanceFileContents read = parseDistanceFile(fileOf(data, "\n"));
  ASSERT_TRUE(std::holds_alternative<DirectionArray>(read));
  EXPECT_EQ(std::get<DirectionArray>(read), hundreds());
}

struct WrongLine {
  int line;          // the data line that is replaced
  std::string text;  // its text
};

TEST(DistanceFileTest, FirstWrongDataLineIsNamed) {
  // Each case replaces one data line with something unusable. Among them are a distance of 0.01 or
  // less, a doubled separator, a direction that belongs to another line, an exponent too large for
  // the value, and a name that is read only as far as its first three characters.
  const WrongLine cases[] = {
      {1, "'s  ' 1.50E+03"},  // lower case
      {1, "S 1500"},          // no apostrophes
      {1, "'S  ' 1.02.0"},
      {1, "'S  ' Y"},
      {1, "'S  ' 0.01"},
      {1, "'S  ' -5"},
      {1, "'S  ',,100"},
      {5, "'WSW' 500"},  // the direction of another line
      {3, "'SW ' 1E99"},
      {9, "'NORTH' 900"},  // cut to NOR
  };
  for (const WrongLine& c : cases) {
    std::vector<std::string> data = dataLines();
    // c.line is 1-based like DataLineError::k, so the vector index is one less.
    data[static_cast<std::size_t>(c.line - 1)] = c.text;
    const DistanceFileContents read = parseDistanceFile(fileOf(data));
    ASSERT_TRUE(std::holds_alternative<DataLineError>(read)) << c.text;
    const DataLineError& error = std::get<DataLineError>(read);
    EXPECT_EQ(error.k, c.line) << c.text;
    EXPECT_EQ(error.text, c.text);
    // missing stays false because the line is there; only a file that ends too early sets it.
    EXPECT_FALSE(error.missing) << c.text;
  }
}

TEST(DistanceFileTest, ShortAndUntitledFiles) {
  std::vector<std::string> data = dataLines();
  data.resize(10);
  DistanceFileContents read = parseDistanceFile(fileOf(data));
  ASSERT_TRUE(std::holds_alternative<DataLineError>(read));
  EXPECT_EQ(std::get<DataLineError>(read).k, 11);
  EXPECT_TRUE(std::get<DataLineError>(read).missing);

  read = parseDistanceFile("");
  ASSERT_TRUE(std::holds_alternative<DataLineError>(read));
  EXPECT_EQ(std::get<DataLineError>(read).k, 1);
  EXPECT_TRUE(std::get<DataLineError>(read).missing);

  // Without its title the file's first two data lines are taken as the title.
  std::string untitled;
  for (const std::string& line : dataLines()) untitled += line + "\r\n";
  read = parseDistanceFile(untitled);
  ASSERT_TRUE(std::holds_alternative<DataLineError>(read));
  EXPECT_EQ(std::get<DataLineError>(read).k, 1);
  EXPECT_EQ(std::get<DataLineError>(read).text, "'SW ' 300");

  // The last line is there but its distance is not: the line is shown, not the end of the file.
  data = dataLines();
  data[15] = "'SSE'";
  read = parseDistanceFile(fileOf(data));
  ASSERT_TRUE(std::holds_alternative<DataLineError>(read));
  EXPECT_EQ(std::get<DataLineError>(read).k, 16);
  EXPECT_EQ(std::get<DataLineError>(read).text, "'SSE'");
  EXPECT_FALSE(std::get<DataLineError>(read).missing);

  // A long wrong line is kept to 78 characters.
  data = dataLines();
  data[0] = "'S  ' Y" + std::string(100, 'x');
  read = parseDistanceFile(fileOf(data));
  EXPECT_EQ(std::get<DataLineError>(read).text, data[0].substr(0, 78));
}

TEST(DistanceFileTest, SaveCreatesTheNamedFile) {
  ScopedTempDir dir;
  // The name typed keeps its blanks in DSFILE, padded to 40 characters, but the file created is
  // new.dat without them.
  ScriptedRun s({"  new.dat  "});
  std::string DSFILE;
  // The screen title names stack 3, the second of the two numbers.
  SAVEDK(s.con, 2, 3, hundreds(), DSFILE, NewFiles{});
  EXPECT_EQ(readFile("new.dat"), distanceFileBytes(hundreds(), kKeyboardTitleLine));
  EXPECT_EQ(DSFILE, name40("  new.dat  "));
  EXPECT_ROW(s.con, 1, 8, "ENTER DATA FOR STACK  3.");
  EXPECT_ROW(s.con, 5, 8, "I will put these distances in a file so that");
  EXPECT_ROW(s.con, 11, 8, "Example (to put file on drive A): A:STACK1.DAT");
  EXPECT_ROW(s.con, 13, 8, "Please type in the FILE NAME:   new.dat  ");
  EXPECT_EQ(s.con.bells(), 0);
}

TEST(DistanceFileTest, SaveRefusesAnExistingOrBlankName) {
  ScopedTempDir dir;
  writeFile("old.dat", "keep me");
  ScriptedRun s({"old.dat"});
  std::string DSFILE;
  // The script runs out after the refused name, so the call ends with InputEnded; the existing
  // file is left untouched.
  EXPECT_THROW(SAVEDK(s.con, 1, 1, hundreds(), DSFILE, NewFiles{}), InputEnded);
  EXPECT_EQ(readFile("old.dat"), "keep me");
  EXPECT_EQ(s.con.bells(), 1);
  EXPECT_ROW(s.con, 23, 8, " *** " + name40("old.dat") + " already exists.");
  EXPECT_ROW(s.con, 13, 8, "Please type in the FILE NAME: ");

  // A name made only of blanks is refused with one bell, and the next name is then taken.
  ScriptedRun blank({"   ", "new.dat"});
  SAVEDK(blank.con, 1, 1, hundreds(), DSFILE, NewFiles{});
  EXPECT_EQ(blank.con.bells(), 1);
  EXPECT_EQ(DSFILE, name40("new.dat"));
  EXPECT_TRUE(std::filesystem::exists("new.dat"));
}

TEST(DistanceFileTest, SaveThatCannotWriteRemovesTheFileAndSaysSo) {
  ScopedTempDir dir;
  ScriptedRun s({"full.dat"});
  std::string DSFILE;
  // A file size limit of 20 bytes makes the write fail after the file was created.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 20;
  // SIGXFSZ is ignored so that going over the limit makes the write fail instead of ending the
  // test process. The limit and the handler are both restored before any check runs.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  bool inputEnded = false;
  try {
    // The write fails after the file was created, so SAVEDK removes it and asks for another name;
    // the script has none left, hence InputEnded.
    SAVEDK(s.con, 1, 1, hundreds(), DSFILE, NewFiles{});
  } catch (const InputEnded&) {
    inputEnded = true;
  }
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(inputEnded);  // asked for another name
  EXPECT_FALSE(std::filesystem::exists("full.dat"));
  EXPECT_EQ(s.con.bells(), 1);
  EXPECT_ROW(s.con, 22, 8, "*** File " + name40("full.dat") + " could not be written.");
  EXPECT_ROW(s.con, 23, 8, "*** File too large. Please use a different file name.");
}

TEST(DistanceFileTest, SavedFileReadsBackToThreeDigits) {
  ScopedTempDir dir;
  DirectionArray typed = hundreds();
  // Values with more than three significant digits come back rounded as written: 1234 becomes 1230
  // and 56789 becomes 56800, while 0.5 stays exact.
  typed[0] = 1234.0f;
  typed[1] = 56789.0f;
  typed[2] = 0.5f;
  // The second name, with blanks around it, reads back the file just saved, and DSFILE keeps those
  // blanks as typed.
  ScriptedRun s({"round.dat", " round.dat "});
  std::string saved;
  SAVEDK(s.con, 1, 1, typed, saved, NewFiles{});
  DirectionArray DDIST{};
  std::string DSFILE;
  GETDF(s.con, s.run.rpt, 1, 1, DDIST, DSFILE);
  DirectionArray expected = hundreds();
  expected[0] = 1230.0f;
  expected[1] = 56800.0f;
  expected[2] = 0.5f;
  EXPECT_EQ(DDIST, expected);
  EXPECT_EQ(DSFILE, name40(" round.dat "));
}

TEST(DistanceFileTest, ReadAsksAgainForNamesThatAreNoFile) {
  ScopedTempDir dir;
  std::filesystem::create_directory("sub");
  // The names tried are one that does not exist, a FIFO, one of blanks and a directory. Each is
  // refused with a bell, four bells in all, and then the script ends.
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  ScriptedRun s({"nope.dat", "fifo", "  ", "sub"});
  s.con.PSTRING(5, 8, "the question above stays");
  DirectionArray DDIST{};
  std::string DSFILE;
  EXPECT_THROW(GETDF(s.con, s.run.rpt, 2, 4, DDIST, DSFILE), InputEnded);
  EXPECT_EQ(s.con.bells(), 4);
  EXPECT_ROW(s.con, 1, 8, "ENTER DATA FOR STACK  4.");
  EXPECT_ROW(s.con, 5, 8, "the question above stays");
  EXPECT_ROW(s.con, 8, 8, "Please type in the FILE NAME, including the");
  EXPECT_ROW(s.con, 10, 8, "Example: STACK1.DAT or A:STACK1.DAT,");
  EXPECT_ROW(s.con, 12, 8, "Please type in the FILE NAME: ");
  // A directory is there but is no file to read: said for what it is, not as missing.
  EXPECT_ROW(s.con, 23, 8, "*** Cannot read sub: it is a directory.");
}

// A run with the report open in rep.lis and one line written, then the name of the file to read.
class DistanceFileAbortTest : public ::testing::Test {
 protected:
  // Reads `contents` through GETDF; true when the run stopped as a bad data file stops it.
  bool readStops(const std::string& contents) {
    // The report is opened and given one line so its ending can be checked after that line.
    writeFile("bad.dat", contents);
    s.run.rpt.REPORT(0, "OpenReportFile");
    s.run.rpt.REPORT(1, "before");
    DirectionArray DDIST{};
    std::string DSFILE;
    try {
      GETDF(s.con, s.run.rpt, 1, 1, DDIST, DSFILE);
    } catch (const RunStopped& stopped) {
      // Only a RunStopped with kEndedEarly counts; a normal return or another status gives false.
      return stopped.status == kEndedEarly;
    }
    return false;
  }
  ScopedTempDir dir;
  // The keys are used in order: the first two by opening the report, and bad.dat by GETDF.
  ScriptedRun s{{"F", "rep.lis", "bad.dat"}};
};

TEST_F(DistanceFileAbortTest, WrongLineShowsTheErrorScreenAndEndsTheRun) {
  std::vector<std::string> data = dataLines();
  data[2] = "'SW '\tY\a";
  ASSERT_TRUE(readStops(fileOf(data)));
  EXPECT_ROW(s.con, 1, 8, "There is something wrong with DATA line  3");
  EXPECT_ROW(s.con, 2, 8, "Check file " + name40("bad.dat"));
  EXPECT_ROW(s.con, 4, 8, "Points to check:");
  EXPECT_ROW(s.con, 5, 8, "   1. Directions NOT enclosed in '; i.e., NE instead of 'NE'.");
  EXPECT_ROW(s.con, 6, 8, "   2. Distance < or = 0.01.");
  EXPECT_ROW(s.con, 8, 8, "   3. Improper separation; i.e., 1.02.0 or 1.0,,2.0");
  EXPECT_ROW(s.con, 9, 8, "                                   --         --");
  EXPECT_ROW(s.con, 10, 8, "   4. Improper number; i.e. a Y for a 6.");
  EXPECT_ROW(s.con, 12, 8, "   5. Missing title.");
  EXPECT_ROW(s.con, 14, 8, "   6. WAS STACK DIST. FILE CREATED BY AN EARLIER VERSION OF RADOVEX?");
  EXPECT_ROW(s.con, 15, 8, "      If so, please re-enter it from the keyboard.");
  EXPECT_ROW(s.con, 17, 8, "Here is what you put in:");
  EXPECT_ROW(s.con, 19, 8, "'SW ' Y");  // control characters are shown as blanks
  EXPECT_EQ(s.con.bells(), 0);          // so the bell in the line does not ring
  EXPECT_NE(s.con.text().find(" " + kReason), std::string::npos);

  // The report keeps the line written before, then a blank, the reason, the abnormal-end notice
  // and the closing banner, followed by a form feed.
  const std::vector<std::string> expected = {"before", "", kReason, "", "*** Abnormal Termination ***", "",
                                             "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  EXPECT_EQ(reportLines("rep.lis"), expected);
}

TEST_F(DistanceFileAbortTest, MissingLineSaysTheFileEnds) {
  std::vector<std::string> data = dataLines();
  data.resize(10);
  ASSERT_TRUE(readStops(fileOf(data)));
  // The line number has a width of two, so 11 fills the places that a blank and 3 filled in the
  // test above.
  EXPECT_ROW(s.con, 1, 8, "There is something wrong with DATA line 11");
  EXPECT_ROW(s.con, 19, 8, "(the file ends before this line)");
}
