#include "files/file_prompts.hpp"

#include <optional>

FileRead askFileToRead(Console& con, const ReadFileQuestion& q) {
  for (;;) {
    showTexts(con, q.texts);
    std::string name = readText(con, 40, q.label);
    con.CLRROW(q.clearFrom);
    std::optional<std::string> contents = readRegularFile(nameToOpen(name));
    if (contents) {
      con.accepted();
      return {std::move(name), std::move(*contents)};
    }
    con.refused();
    FILERR(con, name);
  }
}

std::string askNewFile(Console& con, const NewFileQuestion& q, const FileMaker& make) {
  for (;;) {
    showTexts(con, q.prompt);
    std::string name = readText(con, 40, q.label);
    con.CLRROW(q.clearFrom);
    std::string why;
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
