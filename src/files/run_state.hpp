// A run kept to be taken up again. Its file is an answers file as --record writes one, after
// notes that say where the run worked, among notes on the files it made, and ending with how it
// ended:
//
//   #! RADOVEX run, kept by radovex 1.2.0; radovex --resume takes it up again.
//   #! directory: /home/ann/mine
//   #! takes up: run-20240301-090500.123456-4242.txt     (only in a run that took up another)
//   # introduction: press Enter
//   <the answer>
//   #! made: 2049 131075 REPORT.LIS                       (device, inode, name of a file made)
//   #! refused: <an answer refused>
//   #! ended: 130                                          (the exit status, at the end)
//   #! taken up                                            (a later run took it up again)
//
// The file is the program's own: its reader takes only what the program writes, and refuses
// anything else with the line and the reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/answer_file.hpp"
#include "files/files.hpp"

/// The most a kept run's file may hold: as much as any answers file.
inline constexpr std::size_t kMostKeptRunBytes = std::size_t{64} << 20;

/// A file a kept run made under a name given in its dialogue.
struct MadeFile {
  FileIdentity identity;
  std::string name;
  bool operator==(const MadeFile&) const = default;
};

/// What a kept run's file says.
struct RunState {
  std::string directory;           // where the run worked, an absolute path
  std::string takesUp;             // the kept run it took up again (a file name), or empty
  std::vector<KeptAnswer> answers;  // each with its question and its answer, in order
  std::vector<std::string> refused;  // the notes of the answers refused, as written
  std::vector<MadeFile> made;
  std::optional<int> endedWith;  // the exit status, once the run ended
  bool takenUp = false;          // a later run took it up again
  bool operator==(const RunState&) const = default;

  /// True for a run that ended with a verdict (status 0 or 1).
  bool endedNormally() const { return endedWith == 0 || endedWith == 1; }
};

/// Why a kept run's file was refused: the line (from 1) and the reason.
struct RunStateRefusal {
  std::size_t line = 0;
  std::string reason;
};

/// Reads a kept run's file, taking only what the program writes.
std::variant<RunState, RunStateRefusal> readRunState(std::string_view contents);

/// The first lines of a kept run's file (the directory, and the run it takes up when one).
std::string runStateFirstLines(const std::string& directory, const std::string& takesUp);
/// The note of a file made (without its line end).
std::string madeNote(const MadeFile& file);
/// The note of how the run ended (without its line end).
std::string endedNote(int status);
/// The note a later run adds when it takes the run up again (without its line end).
extern const std::string kTakenUpNote;

/// The whole file that says `state` (answers, then refusals, the files made, the end).
std::string runStateText(const RunState& state);

/// True for a name the program gives a kept run's file: run-YYYYMMDD-HHMMSS.UUUUUU-PID.txt.
bool isKeptRunName(std::string_view name);
