// What must hold after any whole run, whatever was typed: the files are safe, the report is
// whole, the run ended. Shared by the random-dialogue soak test and the dialogue fuzz target,
// so this header needs nothing but the program and the standard library.
#pragma once

#include <sys/stat.h>  // for lstat, S_ISREG, S_ISDIR

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/keyboard.hpp"
#include "report/channel.hpp"
#include "core/scratch.hpp"
#include "scripted_run.hpp"

namespace whole_run {

/// Plays the given lines, then reports the end of the input on every later call, counting
/// every call. A program that asked on and on after the end would never stop; past `limit`
/// calls the keyboard throws instead, so that such a fault shows as a failure, not a hang.
class BoundedKeyboard : public Keyboard {
 public:
  /// Thrown when the program keeps reading after the input ended.
  struct ReadsExhausted {};

  BoundedKeyboard(std::vector<std::string> lines, std::size_t limit) : lines_(std::move(lines)), limit_(limit) {}

  std::optional<std::string> readLine() override {
    if (++calls_ > limit_) throw ReadsExhausted{};
    if (next_ == lines_.size()) return std::nullopt;
    return lines_[next_++];
  }

  /// Every call of readLine, including those that met the end of the input.
  std::size_t calls() const { return calls_; }
  /// The lines handed out.
  std::size_t linesRead() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t limit_;
  std::size_t next_ = 0;
  std::size_t calls_ = 0;
};

/// The most keyboard reads a run may make for each answer line it is given (a hang guard).
inline constexpr std::size_t kReadsPerLine = 50;

/// The read limit for a stream of `lines` answer lines.
inline std::size_t readLimit(std::size_t lines) { return kReadsPerLine * (lines + 1); }

/// One entry of a directory tree: its kind and, for a regular file, its bytes.
struct Entry {
  char kind = 'o';    // 'f' a regular file, 'd' a directory, 'o' anything else (a FIFO, a link)
  std::string bytes;  // the contents of a regular file
  bool operator==(const Entry&) const = default;
};

/// Every entry under a directory, by its path relative to that directory.
using Tree = std::map<std::string, Entry>;

/// Every entry under dir. FIFOs and devices are noted, never opened; links are not followed.
inline Tree snapshot(const std::filesystem::path& dir) {
  Tree tree;
  for (const auto& item : std::filesystem::recursive_directory_iterator(dir)) {
    struct stat st {};
    if (::lstat(item.path().c_str(), &st) != 0) continue;
    Entry entry;
    if (S_ISREG(st.st_mode)) {
      entry.kind = 'f';
      entry.bytes = readFile(item.path());
    } else if (S_ISDIR(st.st_mode)) {
      entry.kind = 'd';
    }
    tree[item.path().lexically_relative(dir).generic_string()] = entry;
  }
  return tree;
}

/// A file name as the program takes it from a typed line: the first 40 characters without
/// the blanks around them, in the plain form of a relative path.
inline std::string nameFromLine(const std::string& line) {
  const std::string field = line.substr(0, 40);
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::string name = field.substr(first, field.find_last_not_of(' ') - first + 1);
  return std::filesystem::path(name).lexically_normal().generic_string();
}

/// Every name a file may have been created under: each answer line read as a file name.
inline std::set<std::string> namesTyped(const std::vector<std::string>& lines) {
  std::set<std::string> names;
  for (const std::string& line : lines) names.insert(nameFromLine(line));
  return names;
}

/// What the checks need to know about a run that has ended.
struct Outcome {
  int status = 0;               // what RADOVEX returned
  std::size_t keyboardCalls = 0;  // every call of the keyboard
  std::string reportName;       // the report file name as typed, when a file was asked for
  bool toPrinter = false;       // the report went to the printer
  bool printerTookIt = false;   // the printer accepted the report when asked
  std::string printed;          // every byte the printer received
};

/// The last two lines of every report file: the end-of-report line and the form feed line.
inline const std::string kReportFileEnd = "\r\n    ********** END OF COMPLIANCE REPORT **********\r\n \f\r\n";
/// The same two lines as the printer receives them: whole 78-character lines, LF CR.
inline const std::string kPrintedEnd =
    reportLine("   ********** END OF COMPLIANCE REPORT **********") + "\n\r\f\n\r";

inline bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// Everything wrong after a run that was given `lines`, the directory having held `before`
/// and now holding `after`; empty when all is well.
inline std::vector<std::string> problems(const Tree& before, const Tree& after, const std::vector<std::string>& lines,
                                         const Outcome& run) {
  std::vector<std::string> found;
  const bool normalEnd = run.status == 0 || run.status == 1;
  if (run.status < 0 || run.status > 3) found.push_back("exit status " + std::to_string(run.status));
  if (run.keyboardCalls > lines.size() + 1) {
    found.push_back(std::to_string(run.keyboardCalls) + " keyboard reads for " + std::to_string(lines.size()) +
                    " lines");
  }
  const std::string scratch = kScratchName;
  for (const auto& [name, entry] : before) {
    if (name == scratch) continue;  // a scratch file left by an earlier run is reused, then deleted
    const auto now = after.find(name);
    if (now == after.end()) {
      found.push_back("existing " + name + " was removed");
    } else if (!(now->second == entry)) {
      found.push_back("existing " + name + " was changed");
    }
  }
  const std::set<std::string> typed = namesTyped(lines);
  for (const auto& [name, entry] : after) {
    if (before.count(name) != 0) continue;
    if (name != scratch && typed.count(name) == 0) {
      found.push_back("file " + name + " created, a name never typed");
    }
  }
  if (normalEnd && after.count(scratch) != 0) found.push_back(scratch + " still there after a normal end");

  const std::string report = nameFromLine(run.reportName);
  if (!run.toPrinter && !report.empty() && before.count(report) == 0) {
    const auto file = after.find(report);
    if (file != after.end() && !endsWith(file->second.bytes, kReportFileEnd)) {
      found.push_back("report file " + report + " does not end with the end-of-report and form feed lines");
    }
    if (normalEnd && file == after.end()) found.push_back("report file " + report + " missing after a normal end");
  }
  if (run.toPrinter && run.printerTookIt && !endsWith(run.printed, kPrintedEnd)) {
    found.push_back("printed report does not end with the end-of-report and form feed lines");
  }
  return found;
}

/// A line made visible: control characters and bytes above 126 as \xNN.
inline std::string visible(const std::string& line) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : line) {
    const auto ch = static_cast<unsigned char>(c);
    if (ch < 32 || ch > 126 || ch == '\\') {
      out += "\\x";
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace whole_run
