#include "files/file_prompts.hpp"

#include <optional>

FileRead askFileToRead(Console& con, const ReadFileQuestion& q) {
  for (;;) {
    showTexts(con, q.texts);
    std::string name = readText(con, 40);
    con.CLRROW(q.clearFrom);
    std::optional<std::string> contents = readRegularFile(nameToOpen(name));
    if (contents) return {std::move(name), std::move(*contents)};
    FILERR(con, name);
  }
}

std::string askNewFile(Console& con, const NewFileQuestion& q, const FileMaker& make) {
  for (;;) {
    showTexts(con, q.prompt);
    std::string name = readText(con, 40);
    con.CLRROW(q.clearFrom);
    std::string why;
    const Creation outcome = make(nameToOpen(name), why);
    if (outcome == Creation::kDone) return name;
    con.BEEP();
    showTexts(con, q.refusal(outcome, name, why));
  }
}
