/*
 * Runs the two file steps of one vent's distance dialogue. GETDF asks for an existing distance
 * file, parses its 16 distances into DDIST, and ends the run on the first bad data line. SAVEDK
 * saves keyboard-typed distances to a new file. Both set DSFILE to the name finally used, which
 * the caller's report then prints. SAVEDK builds the file's bytes before any name is asked; each
 * name the user types goes to files.create with those bytes, and a failed outcome is turned into
 * screen lines by refusal.
 */
#include "source/distance_file.hpp"

#include "core/edit.hpp"
#include "console/prompts.hpp"
#include "context/abort.hpp"
#include "files/file_prompts.hpp"
#include "source/distances.hpp"

namespace {
// Clears the screen and lists the usual causes of a bad data line, with its index k and the text
// as read, then ABORT ends the run. Because this never returns, GETDF reads DDIST out of the
// variant only when parsing succeeded.
[[noreturn]] void rejectFile(Console& con, Report& rpt, const std::string& DSFILE, const DataLineError& error) {
  con.CLRSCR();
  showTexts(con, {
                     {1, 8, "There is something wrong with DATA line " + edit::I(error.k, 2)},
                     {2, 8, "Check file " + edit::pad(DSFILE, 40)},
                     {4, 8, "Points to check:"},
                     {5, 8, "   1. Directions NOT enclosed in '; i.e., NE instead of 'NE'."},
                     {6, 8, "   2. Distance < or = 0.01."},
                     {8, 8, "   3. Improper separation; i.e., 1.02.0 or 1.0,,2.0"},
                     {9, 8, "                                   --         --   "},
                     {10, 8, "   4. Improper number; i.e. a Y for a 6."},
                     {12, 8, "   5. Missing title."},
                     {14, 8, "   6. WAS STACK DIST. FILE CREATED BY AN EARLIER VERSION OF RADOVEX?"},
                     {15, 8, "      If so, please re-enter it from the keyboard."},
                     {17, 8, "Here is what you put in:"},
                     {19, 8, shownLine(error)},
                 });
  ABORT(con, rpt, "Problem stopped due to error in STACK DISTANCE FILE.");
}

// Turns a failed creation outcome into screen rows for askNewFile. A name already taken, or any
// other cause, goes on row 23. An unwritable file takes rows 22 and 23, with the reason `why` on
// the second.
std::vector<ScreenText> refusal(Creation outcome, const std::string& DSFILE, const std::string& why) {
  if (outcome == Creation::kExists) return {{23, 8, " *** " + DSFILE + " already exists."}};
  if (outcome == Creation::kNotWritten) {
    return {{22, 8, "*** File " + DSFILE + " could not be written."},
            {23, 8, "*** " + why + ". Please use a different file name."}};
  }
  // Any other cause is named for what it is, on the row of the message for a name taken.
  if (nameToOpen(DSFILE).empty()) return {{23, 8, " *** No file name was given."}};
  return {{23, 8, " *** " + nameToOpen(DSFILE) + ": " + why + "."}};
}
}  // namespace

void GETDF(Console& con, Report& rpt, int NSTK, int IVENT, DirectionArray& DDIST, std::string& DSFILE) {
  showStackTitle(con, NSTK, IVENT);
  const ReadFileQuestion q{ventLabel(IVENT, "distance file to read"),
                           {{8, 8, "Please type in the FILE NAME, including the"},
                            {9, 8, "DISK DRIVE if other than the default drive."},
                            {10, 8, "Example: STACK1.DAT or A:STACK1.DAT,"},
                            {12, 8, "Please type in the FILE NAME: "}},
                           13};
  const FileRead file = askFileToRead(con, q);
  // DSFILE takes the name before the contents are checked, so the rejection screen can show which
  // file was wrong.
  DSFILE = file.name;
  const DistanceFileContents read = parseDistanceFile(file.contents);
  // A DataLineError never falls through to the std::get below, so that get only ever sees a
  // DirectionArray.
  if (const auto* error = std::get_if<DataLineError>(&read)) rejectFile(con, rpt, DSFILE, *error);
  DDIST = std::get<DirectionArray>(read);
}

void SAVEDK(Console& con, int NSTK, int IVENT, const DirectionArray& DDIST, std::string& DSFILE, const NewFiles& files) {
  con.CLRSCR();
  showStackTitle(con, NSTK, IVENT);
  showTexts(con, {{5, 8, "I will put these distances in a file so that"},
                  {6, 8, "you don't have to enter it again."},
                  {7, 8, "I need a file name of up to 15 characters,"},
                  {8, 8, "including the drive ID (if you don't want"},
                  {9, 8, "it on the default drive). "},
                  {11, 8, "Example (to put file on drive A): A:STACK1.DAT"}});
  // Built once, before any name is asked, so every attempt writes the same keyboard-titled 18
  // lines.
  const std::string bytes = distanceFileBytes(DDIST, kKeyboardTitleLine);
  const NewFileQuestion q{ventLabel(IVENT, "new distance file"), {{13, 8, "Please type in the FILE NAME: "}}, 14,
                          refusal};
  // The lambda holds bytes and files by reference; both live until askNewFile returns, and the
  // name it returns becomes DSFILE for the report.
  DSFILE = askNewFile(con, q, [&bytes, &files](const std::string& name, std::string& why) {
    return files.create(name, bytes, why);
  });
}
