#include "meteo/wind_rose_file.hpp"

#include <vector>

#include "core/edit.hpp"
#include "console/prompts.hpp"
#include "context/abort.hpp"
#include "files/file_prompts.hpp"

namespace {

// A screen or file line holds at most this many characters of a line shown back.
constexpr std::size_t kShownLine = 78;

// Columns first to first + n - 1 (counted from 1) of line, padded with blanks.
std::string columns(std::string_view line, std::size_t first, std::size_t n) {
  // A line too short to reach column `first` yields n blanks, so an empty unit line reads as knots
  // and an empty identification line as blanks.
  if (line.size() < first) return std::string(n, ' ');
  return edit::pad(line.substr(first - 1), n);
}

// Only the exact labels select meters/s and miles/hr; anything else means knots.
int unitsFromLabel(std::string_view line) {
  // Columns 2 to 9 skip the blank that windRoseFileText writes before the label. For example, "
  // miles/hr" gives 2, while "Miles/hr" or an empty line gives 3, because the comparison is exact.
  const std::string label = columns(line, 2, 8);
  if (label == "meters/s") return 1;
  if (label == "miles/hr") return 2;
  return 3;
}

// The first free-form number of line 7, which must hold it on its own.
std::optional<float> calmValue(const std::string& line) {
  ListReader reader({line});
  const std::optional<ListRecord> record = reader.read(false, 1);
  // No record leaves the calm value empty, and the caller then reports a calm error that shows the
  // line's text.
  if (!record) return std::nullopt;
  return record->values[0];
}

WindRoseFileError calmError(const std::vector<std::string>& lines, std::optional<float> CALM) {
  WindRoseFileError error;
  error.calm = true;
  error.CALM = CALM;
  error.missing = lines.size() < 7;
  if (!error.missing) error.text = lines[6].substr(0, kShownLine);
  return error;
}

bool isGoodRecord(const std::optional<ListRecord>& record, int k) {
  // The name is padded to 3 characters before it is compared with direction k's table name, so the
  // lines must come in table order. Both limits are strict: a frequency of exactly 0.01 or a speed
  // of 0.1 fails.
  return record && edit::pad(record->name, 3) == directionName(DIRNAM, k) && record->values[1] > 0.1f &&
         record->values[0] > 0.01f;
}

// Reads the 16 data lines into rose; the error of the first bad one, if any.
std::optional<WindRoseFileError> readDataLines(const std::vector<std::string>& dataLines, WindRose& rose) {
  ListReader reader(dataLines);
  for (int k = 1; k <= 16; ++k) {
    // This is checked before read moves past the line, so an absent line can be told from a bad
    // one.
    const bool missing = !reader.hasLine();
    const std::optional<ListRecord> record = reader.read(true, 2);
    if (!isGoodRecord(record, k)) {
      WindRoseFileError error;
      error.k = k;
      error.missing = missing;
      if (!missing) error.text = reader.lastLine().substr(0, kShownLine);
      return error;
    }
    // Values go to index k - 1 as each line passes; if a later line fails, the caller discards the
    // partly filled rose.
    rose.FREQ[static_cast<std::size_t>(k - 1)] = record->values[0];
    rose.SPEED[static_cast<std::size_t>(k - 1)] = record->values[1];
  }
  return std::nullopt;
}

// The calm error screen, then the end of the run.
[[noreturn]] void stopOnCalm(Console& con, Report& rpt, const WindRoseFileError& error, const std::string& WRFILE) {
  std::string shown = error.CALM ? edit::PE(*error.CALM, 10, 3) : withoutControlBytes(error.text);
  if (error.missing) shown = "(missing)";
  con.CLRSCR();
  con.PSTRING(1, 8, "There is something wrong the percentage CALM value: " + shown);
  con.PSTRING(3, 8, "The value must be positive and less than 1.0.");
  con.PSTRING(5, 8, "Check file " + WRFILE + " for errors.");
  ABORT(con, rpt, "Problem stopped due to CALM value error in WIND ROSE FILE");
}

// The data line error screen with the points to check, then the end of the run.
[[noreturn]] void stopOnDataLine(Console& con, Report& rpt, const WindRoseFileError& error,
                                 const std::string& WRFILE) {
  con.CLRSCR();
  showTexts(con, {{1, 8, "There is something wrong with DATA line " + edit::I(error.k, 2)},
                  {2, 8, "Check file " + WRFILE},
                  {4, 8, "Points to check:"},
                  {5, 8, "   1. Directions NOT enclosed in '; i.e., NE instead of 'NE'."},
                  {6, 8, "   2. Frequency < or = 0.01."},
                  {7, 8, "      Speed     < or = 0.1."},
                  {8, 8, "   3. Improper separation; i.e., 1.02.0 or 1.0,,2.0"},
                  {9, 8, "                                   --         --   "},
                  {10, 8, "   4. Improper number; i.e. a Y for a 6."},
                  {11, 8, "   5. Missing title or wind rose identification line(s), or calm value."},
                  {13, 8, "   6. WAS THE WINDROSE CREATED BY AN EARLIER VERSION OF RADOVEX?"},
                  {14, 8, "      If so, please re-enter it from the keyboard."},
                  {16, 8, "Here is what you put in:"},
                  {18, 8, shownLine(error)}});
  ABORT(con, rpt, "Problem stopped due to error in WIND ROSE FILE.");
}

// Gives the lines shown when a new file cannot be made: one line on row 23 for a name already
// taken, or two lines with the reason for a file that could not be written.
std::vector<ScreenText> refusal(Creation outcome, const std::string& WRFILE, const std::string& why) {
  if (outcome == Creation::kExists) return {{23, 0, " *** " + WRFILE + " already exists.  Enter a new name."}};
  if (outcome == Creation::kNotWritten) {
    return {{22, 8, "*** " + WRFILE + " could not be written."}, {23, 8, "*** " + why + ".  Enter a new name."}};
  }
  // Any other cause is named for what it is, on the row of the message for a name taken.
  if (nameToOpen(WRFILE).empty()) return {{23, 0, " *** No file name was given.  Enter a new name."}};
  return {{23, 0, " *** " + nameToOpen(WRFILE) + ": " + why + ".  Enter a new name."}};
}

}  // namespace

WindRoseFileContents parseWindRoseFile(std::string_view contents) {
  const std::vector<std::string> lines = splitLines(contents);
  // A file that ends before its first data line cannot hold a calm value that was read.
  if (lines.size() < 8) return calmError(lines, std::nullopt);
  const std::optional<float> CALM = calmValue(lines[6]);
  if (!CALM) return calmError(lines, std::nullopt);
  // For example, 0.25 passes, while 1.0 and -0.01 fail and keep their value for the error screen.
  if (*CALM < 0.0f || *CALM >= 1.0f) return calmError(lines, CALM);

  WindRose rose;
  for (std::size_t i = 0; i < 4; ++i) rose.WRID[i] = columns(lines[1 + i], 2, 48);
  rose.IUNITS = unitsFromLabel(lines[5]);
  rose.CALM = *CALM;
  const std::vector<std::string> dataLines(lines.begin() + 8, lines.end());
  if (std::optional<WindRoseFileError> error = readDataLines(dataLines, rose)) return *error;
  return rose;
}

std::string windRoseFileText(const WindRose& rose, std::string_view title) {
  std::string text;
  const auto line = [&text](std::string_view start, const std::string& rest = "") {
    text += start;
    text += rest;
    text += "\r\n";
  };
  line(" ", std::string(title));
  for (const std::string& id : rose.WRID) line(" ", withoutControlBytes(edit::pad(id, 48)));
  line(" ", std::string(UNAME(rose.IUNITS)));
  line(edit::E(rose.CALM, 9, 2));
  line(" DIR-FROM  FREQUENCY   SPEED       ");
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    // Names are written in quotes, as point 1 of the data line error screen requires of a file.
    std::string name = "'";
    name += directionName(DIRNAM, k);
    name += "'";
    line(name, edit::X(2) + edit::X(3) + edit::PE(rose.FREQ[i], 9, 2) + edit::X(3) + edit::PE(rose.SPEED[i], 9, 2));
  }
  return text;
}

void GETWRF(Console& con, Report& rpt, WindRose& rose) {
  const ReadFileQuestion q{"wind rose file to read",
                           {{8, 8, "Please type in the FILE NAME, including the"},
                            {9, 8, "DISK DRIVE if other than the default drive."},
                            {10, 8, "Example: METDAT.DAT or A:METDAT.DAT,"},
                            {12, 8, "Please type in the FILE NAME: "}},
                           13};
  const FileRead file = askFileToRead(con, q);
  // The name is stored before parsing so that both error screens can show it.
  rose.WRFILE = file.name;
  const WindRoseFileContents read = parseWindRoseFile(file.contents);
  // Both stop functions end the run, so past this block `read` holds a WindRose.
  if (const auto* error = std::get_if<WindRoseFileError>(&read)) {
    if (error->calm) stopOnCalm(con, rpt, *error, rose.WRFILE);
    stopOnDataLine(con, rpt, *error, rose.WRFILE);
  }
  // Every field but the name as typed and MODIFD comes from the file.
  const WindRose& fromFile = std::get<WindRose>(read);
  rose.WRID = fromFile.WRID;
  rose.CALM = fromFile.CALM;
  rose.FREQ = fromFile.FREQ;
  rose.SPEED = fromFile.SPEED;
  rose.IUNITS = fromFile.IUNITS;
}

void SAVEWRK(Console& con, WindRose& rose, const NewFiles& files) {
  con.CLRSCR();
  showTexts(con, {{5, 8, "I will put this wind rose in a file so that"},
                  {6, 8, "you don't have to enter it again."},
                  {7, 8, "I need a file name of up to 15 characters,"},
                  {8, 8, "including the drive ID (if you don't want"},
                  {9, 8, "it on the default drive). "},
                  {11, 8, "Example (to put file on drive A): A:KEYWIND.DAT"}});
  // The text is built once, before any name is asked for, so every attempt writes the same bytes
  // with the default title.
  const std::string text = windRoseFileText(rose);
  const NewFileQuestion q{"new wind rose file", {{13, 8, "Please type in the FILE NAME: "}}, 14, refusal};
  // Each failed name gets refusal's message asking for another; the name that files.create accepts
  // becomes WRFILE.
  rose.WRFILE = askNewFile(con, q, [&text, &files](const std::string& name, std::string& why) {
    return files.create(name, text, why);
  });
}
