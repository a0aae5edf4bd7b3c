/*
 * Both dialogues loop: ask, clear the rows below the answer, then try the trimmed name. A name
 * that works is accepted; any other is refused with a reason and asked again, so neither returns
 * until a name works.
 */
#include "files/file_prompts.hpp"

#include <optional>

FileRead askFileToRead(Console& con, const ReadFileQuestion& q) {
  for (;;) {
    showTexts(con, q.texts);
    std::string name = readText(con, kFileNameLength, q.label);
    con.CLRROW(q.clearFrom);
    DataFileRead read = readDataFile(nameToOpen(name));
    if (read.contents) {
      con.accepted();
      return {std::move(name), std::move(*read.contents)};
    }
    con.refused();
    if (read.missing) {
      FILERR(con, name);
    } else {
      // A file that is there but cannot be read is not "not found": the reason is said.
      con.BEEP();
      con.PSTRING(23, 8, "*** Cannot read " + nameToOpen(name) + ": " + read.why + ".");
    }
  }
}

std::string askNewFile(Console& con, const NewFileQuestion& q, const FileMaker& make) {
  for (;;) {
    showTexts(con, q.prompt);
    std::string name = readText(con, kFileNameLength, q.label);
    con.CLRROW(q.clearFrom);
    std::string why;
    // make is given the trimmed name, but the name returned is the one as typed.
    const Creation outcome = make(nameToOpen(name), why);
    if (outcome == Creation::kDone) {
      con.accepted();
      return name;
    }
    con.refused();
    con.BEEP();
    showTexts(con, q.refusal(outcome, name, why));
  }
}
