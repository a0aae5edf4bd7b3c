/*
 * Tests the writing and reading of wind rose files. windRoseFileText gives the exact file text,
 * and SAVEWRK asks for a name and writes that text. parseWindRoseFile returns a WindRose or a
 * WindRoseFileError, and GETWRF asks for a name and reads the file, ending the run with RunStopped
 * when the contents are bad. Most cases start from the sample rose's lines, spoil one line, join
 * them again and inspect whichever variant alternative comes back. Tests that touch files run
 * inside a ScopedTempDir, and FileSizeLimit lowers RLIMIT_FSIZE so that a save fails partway
 * through.
 */
#include "meteo/wind_rose_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "core/edit.hpp"
#include "files/list_reader.hpp"
#include "context/abort.hpp"
#include "test_support.hpp"

namespace {
// A knots wind rose with a distinct frequency and speed in every direction.
WindRose sampleRose() {
  WindRose rose;
  rose.WRID = {edit::pad("Airport station", 48), edit::pad("1985-1989", 48), edit::pad("Casper", 48),
               std::string(48, 'D')};
  rose.CALM = 0.1f;
  for (std::size_t i = 0; i < 16; ++i) {
    // Frequencies and speeds grow with the index, so every direction is told apart: index 15 gives
    // 0.050 + 0.015 = 0.065 and 2.5 + 15 = 17.5, which the last saved line and the read-back
    // checks expect.
    rose.FREQ[i] = 0.05f + 0.001f * static_cast<float>(i);
    rose.SPEED[i] = 2.5f + static_cast<float>(i);
  }
  // Unit 3 is knots, which is saved as the " knots   " unit line.
  rose.IUNITS = 3;
  return rose;
}

// The lines of the sample rose's file, without line ends, to be spoiled by a test.
std::vector<std::string> sampleLines() { return splitLines(windRoseFileText(sampleRose())); }

// Every line gets `end`, the last one included, so the joined text ends with a line end just as a
// saved file does; passing "\n" builds a file with line feeds only.
std::string joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// The sample file with data line k (1 to 16) replaced.
std::string withDataLine(int k, const std::string& line) {
  std::vector<std::string> lines = sampleLines();
  // Indices 0 to 7 hold the title, four identification lines, the unit, the calm and the column
  // heading, so data line k sits at index 7 + k: k = 1 is index 8 and k = 16 is index 23. at()
  // throws for a k outside 1 to 16.
  lines.at(static_cast<std::size_t>(7 + k)) = line;
  return joined(lines);
}

const WindRoseFileError& errorOf(const WindRoseFileContents& read) {
  // A static empty error is returned when the file was accepted, so callers can go on comparing
  // fields after EXPECT_NE has recorded the failure instead of dereferencing null.
  static const WindRoseFileError none{};
  const auto* error = std::get_if<WindRoseFileError>(&read);
  EXPECT_NE(error, nullptr) << "the file was accepted";
  return error != nullptr ? *error : none;
}

const WindRose& roseOf(const WindRoseFileContents& read) {
  // A default rose stands in when the file was refused, so the caller's field checks still run.
  static const WindRose none{};
  const auto* rose = std::get_if<WindRose>(&read);
  EXPECT_NE(rose, nullptr) << "the file was refused";
  return rose != nullptr ? *rose : none;
}

// The last report lines that ABORT leaves after its reason.
void expectAbnormalEnd(const std::vector<std::string>& lines, const std::string& reason) {
  // At least seven lines must exist before lines.end() - 7 is taken.
  ASSERT_GE(lines.size(), 7u);
  const std::vector<std::string> end(lines.end() - 7, lines.end());
  const std::vector<std::string> expected = {
      "", reason, "", "*** Abnormal Termination ***", "", "   ********** END OF COMPLIANCE REPORT **********", "\f"};
  EXPECT_EQ(end, expected);
}
}  // namespace

TEST(WindRoseFile, SaveWritesTheExactBytes) {
  const std::string text = windRoseFileText(sampleRose());
  const std::string expectedStart =
      " WIND ROSE FILE CREATED FROM KEYBOARD.\r\n"
      " Airport station                                 \r\n"
      " 1985-1989                                       \r\n"
      " Casper                                          \r\n"
      " DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\r\n"
      " knots   \r\n"
      " 0.10E+00\r\n"
      " DIR-FROM  FREQUENCY   SPEED       \r\n"
      "'N  '      5.00E-02    2.50E+00\r\n"
      "'NNE'      5.10E-02    3.50E+00\r\n"
      "'NE '      5.20E-02    4.50E+00\r\n";
  // Only the head and the tail are compared byte for byte; the data lines in between follow the
  // same pattern.
  EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
  const std::string expectedEnd = "'NNW'      6.50E-02    1.75E+01\r\n";
  EXPECT_EQ(text.substr(text.size() - expectedEnd.size()), expectedEnd);
  // 24 lines: title, four identification lines, unit, calm, heading and 16 data lines.
  EXPECT_EQ(splitLines(text).size(), 24u);
  std::size_t lineEnds = 0;
  // Every line feed must follow a carriage return; text[i - 1] is in range because the text starts
  // with a blank, not a line end.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++lineEnds;
      EXPECT_EQ(text[i - 1], '\r');
    }
  }
  EXPECT_EQ(lineEnds, 24u);

  WindRose other = sampleRose();
  other.IUNITS = 1;
  other.CALM = 0.0f;
  // A calm of 0 is still written in E format, as 0.00E+00, and unit 1 is written as meters/s.
  EXPECT_NE(windRoseFileText(other).find("\r\n meters/s\r\n 0.00E+00\r\n"), std::string::npos);
  other.IUNITS = 2;
  EXPECT_NE(windRoseFileText(other).find("\r\n miles/hr\r\n"), std::string::npos);
}

TEST(WindRoseFile, SaveRefusesAnExistingOrBlankNameAndLeavesTheOldFileAlone) {
  ScopedTempDir dir;
  writeFile("OLD.WR", "keep me");
  const std::string expected = readFile("OLD.WR");
  // Each refusal names its cause: a name taken, or none given.
  const std::pair<std::string, std::string> cases[] = {
      {"OLD.WR", " *** " + edit::pad("OLD.WR", 40) + " already exists.  Enter a new name."},
      {"   ", edit::pad(" *** No file name was given.  Enter a new name.", 80)}};
  for (const auto& [name, message] : cases) {
    // Only the refused name is scripted, so SAVEWRK throws InputEnded when it asks again, and the
    // screen can be checked as the refusal left it.
    ScriptedRun s({name});
    WindRose rose = sampleRose();
    EXPECT_THROW(SAVEWRK(s.con, rose, NewFiles{}), InputEnded);
    // Each message is exactly 80 characters, which is why the taken name is padded to 40 and the
    // blank-name message to 80.
    EXPECT_EQ(message.size(), 80u);
    // Column 79 is always blank after PSTRING, so the last character of the line cannot show.
    EXPECT_EQ(s.con.row(23), message.substr(0, 79) + " ");
    EXPECT_EQ(s.con.bells(), 1);
    EXPECT_ROW(s.con, 13, 8, "Please type in the FILE NAME: ");
  }
  EXPECT_EQ(readFile("OLD.WR"), expected);

  // A taken name and a blank name come before the good one, which accounts for two bells; the name
  // typed with blanks around it is then accepted.
  ScriptedRun s({"OLD.WR", "", "  NEW.WR  "});
  WindRose rose = sampleRose();
  SAVEWRK(s.con, rose, NewFiles{});
  EXPECT_ROW(s.con, 5, 8, "I will put this wind rose in a file so that");
  EXPECT_ROW(s.con, 6, 8, "you don't have to enter it again.");
  EXPECT_ROW(s.con, 7, 8, "I need a file name of up to 15 characters,");
  EXPECT_ROW(s.con, 8, 8, "including the drive ID (if you don't want");
  EXPECT_ROW(s.con, 9, 8, "it on the default drive). ");
  EXPECT_ROW(s.con, 11, 8, "Example (to put file on drive A): A:KEYWIND.DAT");
  // The error row is cleared once the save succeeds.
  EXPECT_ROW(s.con, 23, 0, "");
  EXPECT_EQ(s.con.bells(), 2);
  EXPECT_EQ(rose.WRFILE, edit::pad("  NEW.WR  ", 40));  // as typed; opened without the blanks
  EXPECT_EQ(readFile("NEW.WR"), windRoseFileText(sampleRose()));
  EXPECT_EQ(readFile("OLD.WR"), expected);
}

namespace {
// Lets files grow to `limit` bytes only until the keyboard is read for the second time.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    // lift puts back these saved values each time it runs, so calling it before the destructor
    // only sets them again.
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit then fails with EFBIG
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    // From here on, any file this process writes is limited to `limit` bytes, the saved file
    // included.
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { lift(); }
  void lift() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  sighandler_t previous_;
};

class LiftingKeyboard : public Keyboard {
 public:
  LiftingKeyboard(std::vector<std::string> lines, FileSizeLimit& limit) : script_(std::move(lines)), limit_(limit) {}
  std::optional<std::string> readLine() override {
    // reads() is 1 once the first name has been read, so the limit is lifted just before the
    // second answer is taken, and the retry can write the whole file.
    if (script_.reads() == 1) limit_.lift();
    return script_.readLine();
  }

 private:
  ScriptKeyboard script_;
  FileSizeLimit& limit_;
};
}  // namespace

TEST(WindRoseFile, SaveReportsAFailedWriteRemovesThePartialFileAndAsksAgain) {
  ScopedTempDir dir;
  // 100 bytes is less than the 24-line file, so writing FULL.WR fails partway through.
  FileSizeLimit limit(100);
  LiftingKeyboard keyboard({"FULL.WR", "GOOD.WR"}, limit);
  NullTerminal terminal;
  Console con(keyboard, terminal);
  CapturingPrinter printer;
  RunContext run(con, printer, fixedClock);
  WindRose rose = sampleRose();
  SAVEWRK(con, rose, NewFiles{});
  // The partial file is removed rather than left behind.
  EXPECT_FALSE(std::filesystem::exists("FULL.WR"));
  EXPECT_EQ(readFile("GOOD.WR"), windRoseFileText(rose));
  // One bell for the failed write; the retry succeeds silently.
  EXPECT_EQ(con.bells(), 1);
  EXPECT_EQ(rose.WRFILE, edit::pad("GOOD.WR", 40));
}

TEST(WindRoseFile, SaveFailureMessageStandsOnRows22And23) {
  ScopedTempDir dir;
  FileSizeLimit limit(100);
  ScriptedRun s({"FULL.WR"});
  WindRose rose = sampleRose();
  // With no second answer, SAVEWRK throws InputEnded at the prompt that follows the failure.
  EXPECT_THROW(SAVEWRK(s.con, rose, NewFiles{}), InputEnded);
  limit.lift();
  // The failure stands on row 22, and row 23 carries the request for a new name.
  EXPECT_ROW(s.con, 22, 8, "*** " + edit::pad("FULL.WR", 40) + " could not be written.");
  EXPECT_EQ(s.con.row(23).substr(8, 4), "*** ");
  EXPECT_NE(s.con.row(23).find("Enter a new name."), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("FULL.WR"));
}

TEST(WindRoseFile, ReadsBackWhatWasSavedToThreeAndTwoSignificantDigits) {
  ScopedTempDir dir;
  WindRose saved = sampleRose();
  // These values carry more digits than the file keeps: a calm of 0.137 is saved as 0.14E+00, and
  // a speed of 12.346 is saved as 1.23E+01 and read back as 12.3.
  saved.CALM = 0.137f;
  saved.FREQ[2] = 0.0834f;
  saved.SPEED[2] = 12.346f;
  saved.IUNITS = 2;
  ScriptedRun save({"ROSE.WR"});
  SAVEWRK(save.con, saved, NewFiles{});

  ScriptedRun load({"ROSE.WR"});
  WindRose read;
  // MODIFD is preset to check that GETWRF leaves it as it was.
  read.MODIFD = true;  // not the reader's to change
  GETWRF(load.con, load.run.rpt, read);
  EXPECT_ROW(load.con, 8, 8, "Please type in the FILE NAME, including the");
  EXPECT_ROW(load.con, 9, 8, "DISK DRIVE if other than the default drive.");
  EXPECT_ROW(load.con, 10, 8, "Example: METDAT.DAT or A:METDAT.DAT,");
  EXPECT_ROW(load.con, 12, 8, "Please type in the FILE NAME: ROSE.WR");
  EXPECT_EQ(read.WRID, saved.WRID);
  EXPECT_EQ(read.IUNITS, 2);
  EXPECT_EQ(read.CALM, 0.14f);
  EXPECT_EQ(read.FREQ[2], 0.0834f);
  EXPECT_EQ(read.SPEED[2], 12.3f);
  EXPECT_EQ(read.FREQ[15], 0.065f);
  EXPECT_EQ(read.SPEED[15], 17.5f);
  // WRFILE keeps the name as typed, padded to 40.
  EXPECT_EQ(read.WRFILE, edit::pad("ROSE.WR", 40));
  EXPECT_TRUE(read.MODIFD);
}

TEST(WindRoseFile, AValueJustAboveItsLimitIsSavedAtTheLimitAndRefusedWhenReadBack) {
  WindRose rose = sampleRose();
  // Saved at three digits, 0.01004 becomes 1.00E-02, which equals the 0.01 limit and is refused on
  // reading; index 4 is data line k = 5.
  rose.FREQ[4] = 0.01004f;  // passes the keyboard check: above 0.01
  EXPECT_EQ(errorOf(parseWindRoseFile(windRoseFileText(rose))).k, 5);
  rose = sampleRose();
  rose.SPEED[6] = 0.1004f;
  const WindRoseFileError error = errorOf(parseWindRoseFile(windRoseFileText(rose)));
  EXPECT_EQ(error.k, 7);
  EXPECT_EQ(error.text, "'SE '      5.60E-02    1.00E-01");
}

TEST(WindRoseFile, OnlyTheExactLabelsSelectMetersAndMiles) {
  const std::pair<std::string, int> cases[] = {
      {" meters/s", 1}, {" miles/hr", 2}, {" knots   ", 3},      {" m/s", 3}, {" METERS/S", 3},
      {"meters/s", 3},  {"", 3},          {" meters/s and more", 1}, {"xmiles/hr", 2},
  };
  for (const auto& [line, IUNITS] : cases) {
    std::vector<std::string> lines = sampleLines();
    // Index 5 is the unit line. The cases show the label is matched from the second character on,
    // so the first character may be anything and text after the label is ignored; a missing first
    // character, other case or a blank line gives 3.
    lines[5] = line;
    EXPECT_EQ(roseOf(parseWindRoseFile(joined(lines))).IUNITS, IUNITS) << '"' << line << '"';
  }
}

TEST(WindRoseFile, AcceptsFreeFormDataLines) {
  struct Case {
    std::string line;
    float freq, speed;
  };
  const Case cases[] = {
      {"'NNE',0.051,3.5", 0.051f, 3.5f},
      {"'NNE' , 0.051 , 3.5", 0.051f, 3.5f},
      {"'NNE' 0.051 3.5 gusty", 0.051f, 3.5f},  // text after the last value is ignored
      {"  'NNE'    5.10E-02    3.50E+00", 0.051f, 3.5f},
      {"'NNEXX' 0.011 0.11", 0.011f, 0.11f},  // a longer name is cut to 3; no warnings here
  };
  for (const Case& c : cases) {
    const WindRose rose = roseOf(parseWindRoseFile(withDataLine(2, c.line)));
    EXPECT_EQ(rose.FREQ[1], c.freq) << c.line;
    EXPECT_EQ(rose.SPEED[1], c.speed) << c.line;
  }
  // A name of one letter in apostrophes is accepted for N.
  const WindRose shortName = roseOf(parseWindRoseFile(withDataLine(1, "'N' 0.05 2.5")));
  EXPECT_EQ(shortName.FREQ[0], 0.05f);

  // Line feeds alone end lines as well.
  const WindRose lf = roseOf(parseWindRoseFile(joined(sampleLines(), "\n")));
  // A file with line feeds alone reads the same as the CRLF file.
  EXPECT_EQ(lf.FREQ, roseOf(parseWindRoseFile(windRoseFileText(sampleRose()))).FREQ);
  EXPECT_EQ(lf.WRID[0], edit::pad("Airport station", 48));
  EXPECT_EQ(lf.CALM, 0.1f);
}

TEST(WindRoseFile, ALineWithTwoValuesTakesTheSpeedFromTheNextLine) {
  std::vector<std::string> lines = sampleLines();
  // The N line stops after its frequency, and the inserted line supplies the speed; text after 7.5
  // is ignored.
  lines[8] = "'N  '      5.00E-02";
  lines.insert(lines.begin() + 9, "  7.5   the speed of the north");
  const WindRose rose = roseOf(parseWindRoseFile(joined(lines)));
  EXPECT_EQ(rose.SPEED[0], 7.5f);
  EXPECT_EQ(rose.FREQ[1], 0.051f);

  // Without the extra line the speed is looked for in the NNE line, which starts with a name.
  const WindRoseFileError error = errorOf(parseWindRoseFile(withDataLine(1, "'N  '      5.00E-02")));
  EXPECT_EQ(error.k, 1);
  EXPECT_EQ(error.text, "'NNE'      5.10E-02    3.50E+00");
  EXPECT_FALSE(error.missing);
}

TEST(WindRoseFile, RefusesTheFirstBadDataLine) {
  struct Case {
    const char* what;
    int k;
    std::string line;
  };
  const Case cases[] = {
      {"no apostrophes", 3, "NE       5.20E-02    4.50E+00"},
      {"lower-case name", 3, "'ne '      5.20E-02    4.50E+00"},
      {"another direction", 4, "'E  '      5.30E-02    5.50E+00"},
      {"frequency 0.01", 2, "'NNE'  0.01  3.5"},
      {"speed 0.1", 2, "'NNE'  0.05  0.1"},
      {"two commas", 2, "'NNE',,0.05,3.5"},
      {"no separation", 2, "'NNE' 1.02.0"},
      {"a letter for a number", 2, "'NNE' 0.05 Y"},
      {"no closing apostrophe", 2, "'NNE 0.05 3.5"},
  };
  for (const Case& c : cases) {
    // Each case spoils data line k alone, and the error must name that same k and line, not a calm
    // error or a missing line.
    const WindRoseFileError error = errorOf(parseWindRoseFile(withDataLine(c.k, c.line)));
    EXPECT_FALSE(error.calm) << c.what;
    EXPECT_EQ(error.k, c.k) << c.what;
    EXPECT_EQ(error.text, c.line) << c.what;
    EXPECT_FALSE(error.missing) << c.what;
  }
  // A refused line longer than 78 characters is kept only up to its first 78.
  std::string longLine = "'NNE' 0.05 0.05 " + std::string(100, 'x');
  EXPECT_EQ(errorOf(parseWindRoseFile(withDataLine(2, longLine))).text, longLine.substr(0, 78));
}

TEST(WindRoseFile, AFileThatEndsEarlyFailsAtTheFirstMissingDataLine) {
  std::vector<std::string> lines = sampleLines();
  lines.resize(18);  // 10 data lines
  const WindRoseFileError error = errorOf(parseWindRoseFile(joined(lines)));
  EXPECT_EQ(error.k, 11);
  EXPECT_TRUE(error.missing);

  // A last data line that stops after its frequency is there, but incomplete.
  lines = sampleLines();
  lines[23] = "'NNW' 0.065";
  const WindRoseFileError incomplete = errorOf(parseWindRoseFile(joined(lines)));
  EXPECT_EQ(incomplete.k, 16);
  EXPECT_FALSE(incomplete.missing);
  EXPECT_EQ(incomplete.text, "'NNW' 0.065");
}

TEST(WindRoseFile, CalmMustBeANumberFrom0ToBelow1) {
  struct Case {
    std::string line7;
    bool accepted;
    std::optional<float> CALM;
  };
  const Case cases[] = {
      {"0", true, 0.0f},         {" 0.99E+00", true, 0.99f},   {"0.5 , 7", true, 0.5f},
      {"1.0", false, 1.0f},      {"-0.1", false, -0.1f},       {"12.5", false, 12.5f},
      {"abc", false, std::nullopt}, {"", false, std::nullopt}, {",0.1", false, std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = sampleLines();
    // Index 6 is the calm line. error.CALM holds the number when one was read, such as 12.5, and
    // is empty when none was, as with "abc", "" or the leading comma of ",0.1".
    lines[6] = c.line7;
    const WindRoseFileContents read = parseWindRoseFile(joined(lines));
    if (c.accepted) {
      EXPECT_EQ(roseOf(read).CALM, *c.CALM) << c.line7;
      continue;
    }
    const WindRoseFileError& error = errorOf(read);
    EXPECT_TRUE(error.calm) << c.line7;
    EXPECT_EQ(error.CALM, c.CALM) << c.line7;
    EXPECT_EQ(error.text, c.line7);
    EXPECT_FALSE(error.missing);
  }

  std::vector<std::string> lines = sampleLines();
  lines.resize(7);  // the calm value is there, but the file ends before the data
  const WindRoseFileError shortFile = errorOf(parseWindRoseFile(joined(lines)));
  EXPECT_TRUE(shortFile.calm);
  EXPECT_EQ(shortFile.text, " 0.10E+00");
  // Five lines end after the identification, so there is neither a unit line nor a calm line.
  lines.resize(5);
  const WindRoseFileError noCalm = errorOf(parseWindRoseFile(joined(lines)));
  EXPECT_TRUE(noCalm.calm);
  EXPECT_TRUE(noCalm.missing);
  // An empty file fails as a missing calm.
  EXPECT_TRUE(errorOf(parseWindRoseFile("")).missing);
}

TEST(WindRoseFile, RefusesNamesThatAreNotReadableRegularFiles) {
  ScopedTempDir dir;
  std::filesystem::create_directory("ADIR");
  ASSERT_EQ(mkfifo("PIPE.WR", 0600), 0);
  writeFile("GOOD.WR", windRoseFileText(sampleRose()));
  // A missing file, a directory, a FIFO and a blank name are each refused with a bell; the fifth
  // name, with leading blanks, is read.
  ScriptedRun s({"MISSING.WR", "ADIR", "PIPE.WR", "    ", "  GOOD.WR"});
  WindRose rose;
  GETWRF(s.con, s.run.rpt, rose);
  EXPECT_EQ(s.con.bells(), 4);
  EXPECT_EQ(rose.CALM, 0.1f);
  EXPECT_EQ(rose.WRFILE, edit::pad("  GOOD.WR", 40));

  // A run whose only answer is the missing name stops with InputEnded, leaving its refusal on row
  // 23.
  ScriptedRun missing({"MISSING.WR"});
  EXPECT_THROW(GETWRF(missing.con, missing.run.rpt, rose), InputEnded);
  EXPECT_ROW(missing.con, 23, 8, "*** I can't find file " + edit::pad("MISSING.WR", 40));
}

TEST(WindRoseFile, ABadDataLineShowsThePointsToCheckAndEndsTheRun) {
  ScopedTempDir dir;
  std::vector<std::string> lines = sampleLines();
  lines.resize(18);
  writeFile("SHORT.WR", joined(lines));
  writeFile("BAD.WR", withDataLine(3, "NE 0.052 4.5"));
  struct Case {
    std::string file;
    std::string row1;
    std::string row18;
  };
  const Case cases[] = {
      {"BAD.WR", "There is something wrong with DATA line  3", "NE 0.052 4.5"},
      {"SHORT.WR", "There is something wrong with DATA line 11", "(the file ends before this line)"},
  };
  for (const Case& c : cases) {
    // The first two answers are taken by opening the report, the third by GETWRF.
    ScriptedRun s({"F", "REPORT.LIS", c.file});
    s.run.rpt.REPORT(0, "OpenReportFile");
    s.run.rpt.REPORT(1, "an earlier section");
    WindRose rose;
    try {
      GETWRF(s.con, s.run.rpt, rose);
      // GETWRF returning at all is a failure; it must end the run.
      ADD_FAILURE() << "the run went on";
    } catch (const RunStopped& stop) {
      // The run ends with the kEndedEarly status.
      EXPECT_EQ(stop.status, kEndedEarly);
    }
    EXPECT_ROW(s.con, 1, 8, c.row1);
    EXPECT_ROW(s.con, 2, 8, "Check file " + edit::pad(c.file, 40));
    EXPECT_ROW(s.con, 3, 0, "");
    EXPECT_ROW(s.con, 4, 8, "Points to check:");
    EXPECT_ROW(s.con, 5, 8, "   1. Directions NOT enclosed in '; i.e., NE instead of 'NE'.");
    EXPECT_ROW(s.con, 6, 8, "   2. Frequency < or = 0.01.");
    EXPECT_ROW(s.con, 7, 8, "      Speed     < or = 0.1.");
    EXPECT_ROW(s.con, 8, 8, "   3. Improper separation; i.e., 1.02.0 or 1.0,,2.0");
    EXPECT_ROW(s.con, 9, 8, "                                   --         --   ");
    EXPECT_ROW(s.con, 10, 8, "   4. Improper number; i.e. a Y for a 6.");
    EXPECT_ROW(s.con, 11, 8, "   5. Missing title or wind rose identification line(s), or calm value.");
    EXPECT_ROW(s.con, 12, 0, "");
    EXPECT_ROW(s.con, 13, 8, "   6. WAS THE WINDROSE CREATED BY AN EARLIER VERSION OF RADOVEX?");
    EXPECT_ROW(s.con, 14, 8, "      If so, please re-enter it from the keyboard.");
    EXPECT_ROW(s.con, 16, 8, "Here is what you put in:");
    EXPECT_ROW(s.con, 18, 8, c.row18);
    EXPECT_ROW(s.con, 20, 0, " Problem stopped due to error in WIND ROSE FILE.");
    const std::vector<std::string> report = reportLines("REPORT.LIS");
    // Eight lines: the earlier section, then the seven that ABORT leaves.
    ASSERT_EQ(report.size(), 8u);
    EXPECT_EQ(report[0], "an earlier section");
    expectAbnormalEnd(report, "Problem stopped due to error in WIND ROSE FILE.");
    std::filesystem::remove("REPORT.LIS");
  }
}

TEST(WindRoseFile, AWrongCalmValueShowsTheCalmScreenAndEndsTheRun) {
  ScopedTempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"12.5", " 1.250E+01"}, {"-0.1", "-1.000E-01"}, {"1.0", " 1.000E+00"}, {"none", "none"}, {"", ""}};
  for (const auto& [line7, shown] : cases) {
    std::vector<std::string> lines = sampleLines();
    lines[6] = line7;
    writeFile("CALM.WR", joined(lines));
    ScriptedRun s({"F", "REPORT.LIS", "CALM.WR"});
    s.run.rpt.REPORT(0, "OpenReportFile");
    WindRose rose;
    EXPECT_THROW(GETWRF(s.con, s.run.rpt, rose), RunStopped);
    EXPECT_ROW(s.con, 1, 8, "There is something wrong the percentage CALM value: " + shown);
    EXPECT_ROW(s.con, 3, 8, "The value must be positive and less than 1.0.");
    EXPECT_ROW(s.con, 5, 8, "Check file " + edit::pad("CALM.WR", 40) + " for errors.");
    expectAbnormalEnd(reportLines("REPORT.LIS"), "Problem stopped due to CALM value error in WIND ROSE FILE");
    std::filesystem::remove("REPORT.LIS");
  }

  // A two-line file has no calm line, which is shown as "(missing)".
  writeFile("TINY.WR", " WIND ROSE FILE\r\n only two lines\r\n");
  ScriptedRun s({"F", "REPORT.LIS", "TINY.WR"});
  s.run.rpt.REPORT(0, "OpenReportFile");
  WindRose rose;
  EXPECT_THROW(GETWRF(s.con, s.run.rpt, rose), RunStopped);
  EXPECT_ROW(s.con, 1, 8, "There is something wrong the percentage CALM value: (missing)");
}
