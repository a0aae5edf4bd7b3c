// The two file dialogues: naming a data file to read, and naming a new file to create.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/prompts.hpp"
#include "files/files.hpp"

/// The question for the name of a file to read.
struct ReadFileQuestion {
  std::string label;              // names the question in kept answers
  std::vector<ScreenText> texts;  // shown before each name, the prompt last: the answer follows it
  int clearFrom = 0;              // first row cleared after each name
};

/// A file found and read: its name as typed (40 characters) and its contents.
struct FileRead {
  std::string name;
  std::string contents;
};

/// Asks for a name until a regular file of that name can be read; a name that cannot be read
/// is answered with FILERR and asked again.
FileRead askFileToRead(Console& con, const ReadFileQuestion& q);

/// The question for the name of a new file.
struct NewFileQuestion {
  std::string label;               // names the question in kept answers
  std::vector<ScreenText> prompt;  // shown before each name; the answer follows the last
  int clearFrom = 0;               // first row cleared after each name
  /// What the screen says, after the bell, when no file could be made under `name`.
  std::function<std::vector<ScreenText>(Creation outcome, const std::string& name, const std::string& why)> refusal;
};

/// Makes a new file under the name given (as the file system takes it); `why` tells why not.
using FileMaker = std::function<Creation(const std::string& name, std::string& why)>;

/// Asks for names until `make` creates a new file under one; that name as typed (40 characters).
std::string askNewFile(Console& con, const NewFileQuestion& q, const FileMaker& make);
