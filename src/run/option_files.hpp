// The files the options name beyond the dialogue: the answers kept (--record) and played again
// (--replay), the results as data (--json) and as a page (--html).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "core/fd.hpp"
#include "files/answer_file.hpp"
#include "run/options.hpp"
#include "outputs/results.hpp"

/// The option files of a run, made ready before its first screen.
struct OptionFiles {
  std::unique_ptr<AnswerFileRecorder> recorder;  // --record
  std::unique_ptr<AnswerReplay> replay;          // --replay
  OwnedFd json;                                  // --json, created empty
  OwnedFd html;                                  // --html, created empty
  std::string jsonName;
  std::string htmlName;
};

/// Creates every output file the options name as a new file (never an existing name, never
/// through a link) and reads the answers to play again; the message saying why not, when one
/// cannot be had (the files already made are then removed: nothing is left touched).
std::variant<OptionFiles, std::string> prepareOptionFiles(const Options& options);

/// After the run: writes the results as data and as a page, and says on `err` where the replay
/// stopped and what it left unused. The exit status: `status`, or kCouldNotGoOn when an output
/// file could not be written.
int finishOptionFiles(OptionFiles& files, const RunResults& results, int status, std::FILE* err);
