#include "meteo/wind_rose_file.hpp"

#include <vector>

#include "console/edit.hpp"
#include "console/files.hpp"
#include "console/list_reader.hpp"
#include "console/prompts.hpp"
#include "run/abort.hpp"

namespace {

// A screen or file line holds at most this many characters of a line shown back.
constexpr std::size_t kShownLine = 78;

// Columns first to first + n - 1 (counted from 1) of line, padded with blanks.
std::string columns(std::string_view line, std::size_t first, std::size_t n) {
  if (line.size() < first) return std::string(n, ' ');
  return edit::pad(line.substr(first - 1), n);
}

// Only the exact labels select meters/s and miles/hr; anything else means knots.
int unitsFromLabel(std::string_view line) {
  const std::string label = columns(line, 2, 8);
  if (label == "meters/s") return 1;
  if (label == "miles/hr") return 2;
  return 3;
}

// The first free-form number of line 7, which must hold it on its own.
std::optional<float> calmValue(const std::string& line) {
  ListReader reader({line});
  const std::optional<ListRecord> record = reader.read(false, 1);
  if (!record) return std::nullopt;
  return record->values[0];
}

WindRoseFileError calmError(const std::vector<std::string>& lines, std::optional<float> CALM) {
  WindRoseFileError error;
  error.calm = true;
  error.CALM = CALM;
  error.missing = lines.size() < 7;
  if (!error.missing) error.lastLine = lines[6].substr(0, kShownLine);
  return error;
}

bool isGoodRecord(const std::optional<ListRecord>& record, int k) {
  return record && edit::pad(record->name, 3) == directionName(DIRNAM, k) && record->values[1] > 0.1f &&
         record->values[0] > 0.01f;
}

// True when no line is left for data line k: the k - 1 records before it, read again, use up
// the file. (A failed read that ran into the end of the file may have started on a line.)
bool dataLineMissing(const std::vector<std::string>& dataLines, int k) {
  ListReader reader(dataLines);
  for (int i = 1; i < k; ++i) reader.read(true, 2);
  return !reader.textLine();
}

// Reads the 16 data lines into rose; the error of the first bad one, if any.
std::optional<WindRoseFileError> readDataLines(const std::vector<std::string>& dataLines, WindRose& rose) {
  ListReader reader(dataLines);
  for (int k = 1; k <= 16; ++k) {
    const std::optional<ListRecord> record = reader.read(true, 2);
    if (!isGoodRecord(record, k)) {
      WindRoseFileError error;
      error.k = k;
      error.missing = !record && reader.endedEarly() && dataLineMissing(dataLines, k);
      if (!error.missing) error.lastLine = reader.lastLine().substr(0, kShownLine);
      return error;
    }
    rose.FREQ[static_cast<std::size_t>(k - 1)] = record->values[0];
    rose.SPEED[static_cast<std::size_t>(k - 1)] = record->values[1];
  }
  return std::nullopt;
}

// The calm error screen, then the end of the run.
[[noreturn]] void stopOnCalm(Run& run, const WindRoseFileError& error, const std::string& WRFILE) {
  Console& con = run.con;
  std::string shown = error.CALM ? edit::PE(*error.CALM, 10, 3) : printable(error.lastLine);
  if (error.missing) shown = "(missing)";
  con.CLRSCR();
  con.PSTRING(1, 8, "There is something wrong the percentage CALM value: " + shown);
  con.PSTRING(3, 8, "The value must be positive and less than 1.0.");
  con.PSTRING(5, 8, "Check file " + WRFILE + " for errors.");
  ABORT(run, "Problem stopped due to CALM value error in WIND ROSE FILE");
}

// The data line error screen with the points to check, then the end of the run.
[[noreturn]] void stopOnDataLine(Run& run, const WindRoseFileError& error, const std::string& WRFILE) {
  Console& con = run.con;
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
                  {18, 8, error.missing ? "(the file ends before this line)" : printable(error.lastLine)}});
  ABORT(run, "Problem stopped due to error in WIND ROSE FILE.");
}

}  // namespace

WindRoseFileContents parseWindRoseFile(std::string_view contents) {
  const std::vector<std::string> lines = splitLines(contents);
  // A file that ends before its first data line cannot hold a calm value that was read.
  if (lines.size() < 8) return calmError(lines, std::nullopt);
  const std::optional<float> CALM = calmValue(lines[6]);
  if (!CALM) return calmError(lines, std::nullopt);
  if (*CALM < 0.0f || *CALM >= 1.0f) return calmError(lines, CALM);

  WindRose rose;
  for (std::size_t i = 0; i < 4; ++i) rose.WRID[i] = columns(lines[1 + i], 2, 48);
  rose.IUNITS = unitsFromLabel(lines[5]);
  rose.CALM = *CALM;
  const std::vector<std::string> dataLines(lines.begin() + 8, lines.end());
  if (std::optional<WindRoseFileError> error = readDataLines(dataLines, rose)) return *error;
  return rose;
}

std::string windRoseFileText(const WindRose& rose) {
  std::string text;
  const auto line = [&text](std::string_view start, const std::string& rest = "") {
    text += start;
    text += rest;
    text += "\r\n";
  };
  line(" WIND ROSE FILE CREATED FROM KEYBOARD.");
  for (const std::string& id : rose.WRID) line(" ", edit::pad(id, 48));
  line(" ", std::string(UNAME(rose.IUNITS)));
  line(edit::E(rose.CALM, 9, 2));
  line(" DIR-FROM  FREQUENCY   SPEED       ");
  for (int k = 1; k <= 16; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    std::string name = "'";
    name += directionName(DIRNAM, k);
    name += "'";
    line(name, edit::X(2) + edit::X(3) + edit::PE(rose.FREQ[i], 9, 2) + edit::X(3) + edit::PE(rose.SPEED[i], 9, 2));
  }
  return text;
}

void GETWRF(Run& run, WindRose& rose) {
  Console& con = run.con;
  for (;;) {
    con.PSTRING(8, 8, "Please type in the FILE NAME, including the");
    con.PSTRING(9, 8, "DISK DRIVE if other than the default drive.");
    con.PSTRING(10, 8, "Example: METDAT.DAT or A:METDAT.DAT,");
    con.PSTRING(12, 8, "Please type in the FILE NAME: ");
    rose.WRFILE = readText(con, 40);
    con.CLRROW(13);
    const std::optional<std::string> contents = readRegularFile(nameToOpen(rose.WRFILE));
    if (!contents) {
      FILERR(con, rose.WRFILE);
      continue;
    }
    const WindRoseFileContents read = parseWindRoseFile(*contents);
    if (const auto* error = std::get_if<WindRoseFileError>(&read)) {
      if (error->calm) stopOnCalm(run, *error, rose.WRFILE);
      stopOnDataLine(run, *error, rose.WRFILE);
    }
    // Every field but the name as typed and MODIFD comes from the file.
    const WindRose& fromFile = std::get<WindRose>(read);
    rose.WRID = fromFile.WRID;
    rose.CALM = fromFile.CALM;
    rose.FREQ = fromFile.FREQ;
    rose.SPEED = fromFile.SPEED;
    rose.IUNITS = fromFile.IUNITS;
    return;
  }
}

void SAVEWRK(Run& run, WindRose& rose) {
  Console& con = run.con;
  con.CLRSCR();
  showTexts(con, {{5, 8, "I will put this wind rose in a file so that"},
                  {6, 8, "you don't have to enter it again."},
                  {7, 8, "I need a file name of up to 15 characters,"},
                  {8, 8, "including the drive ID (if you don't want"},
                  {9, 8, "it on the default drive). "},
                  {11, 8, "Example (to put file on drive A): A:KEYWIND.DAT"}});
  const std::string text = windRoseFileText(rose);
  for (;;) {
    con.PSTRING(13, 8, "Please type in the FILE NAME: ");
    rose.WRFILE = readText(con, 40);
    std::string why;
    const Creation outcome = createNewFile(nameToOpen(rose.WRFILE), text, why);
    con.CLRROW(14);
    if (outcome == Creation::kDone) return;
    con.BEEP();
    if (outcome == Creation::kNotCreated) {
      // A new file only: an existing file of that name is never touched.
      con.PSTRING(23, 0, " *** " + rose.WRFILE + " already exists.  Enter a new name.");
      continue;
    }
    con.PSTRING(22, 8, "*** " + rose.WRFILE + " could not be written.");
    con.PSTRING(23, 8, "*** " + why + ".  Enter a new name.");
  }
}
