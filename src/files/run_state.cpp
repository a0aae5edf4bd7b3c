/*
 * Reads and writes the file of a kept run. readRunState first refuses a file whose last line has
 * no line end, then StateReader walks the lines with one cursor, at_. That walk takes the header
 * lines (firstLines), then one entry at a time (nextEntry), and reports a refusal with the line
 * at_ and a reason. The writers (runStateFirstLines, madeNote, endedNote, runStateText) emit the
 * same prefixes and encodings that the reader accepts. runStateText groups the entries as answers,
 * refusals, files made, end, taken-up note, while the reader also accepts refusals and made notes
 * between answers.
 */
#include "files/run_state.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/text.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

// Defined outside the unnamed namespace because the header declares it extern.
const std::string kTakenUpNote = "#! taken up";

namespace {
constexpr std::string_view kFirstLineStart = "#! RADOVEX run, kept by radovex ";
constexpr std::string_view kFirstLineEnd = "; radovex --resume takes it up again.";
constexpr std::string_view kDirectory = "#! directory: ";
constexpr std::string_view kTakesUp = "#! takes up: ";
constexpr std::string_view kMade = "#! made: ";
constexpr std::string_view kRefused = "#! refused: ";
constexpr std::string_view kEnded = "#! ended: ";

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A whole number written as the program writes one: digits, no sign, no leading zero.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
  // Leading zeros are refused so each number has one spelling: "0" is taken, "007" is not.
  if (!allDigits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reports out of range for values above 2^64 - 1, such as any 21-digit number.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The text a line holds in the answers' own encoding, when written as the program writes it.
std::optional<std::string> encodedText(std::string_view line) {
  std::string text = decodeAnswer(line);
  // A line is taken only if encoding its decoded text gives the same line back, so each text has
  // exactly one accepted spelling.
  if (encodeAnswer(text) != line) return std::nullopt;
  return text;
}

// The version in the first line: digits and dots.
bool isVersion(std::string_view text) {
  return !text.empty() && text.size() <= 20 &&
         std::all_of(text.begin(), text.end(), [](char ch) { return ch == '.' || (ch >= '0' && ch <= '9'); });
}

// The file's lines, each without its line end; the file must end with one.
std::vector<std::string_view> linesOf(std::string_view contents) {
  std::vector<std::string_view> lines;
  while (!contents.empty()) {
    // For "a\n\nb\n" this yields "a", "", "b". A last line without its line end is still taken,
    // which is why readRunState checks for that first.
    const std::size_t end = contents.find('\n');
    lines.push_back(contents.substr(0, end));
    contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
  }
  return lines;
}

// Reads the lines of a kept run's file one after the other into a RunState.
class StateReader {
 public:
  explicit StateReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

  std::variant<RunState, RunStateRefusal> read() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      // Every line is scanned for control bytes before any parsing, and the refusal names that
      // line counted from 1.
      if (std::any_of(lines_[i].begin(), lines_[i].end(), isControlByte)) {
        return RunStateRefusal{i + 1, "a control byte, which the program never writes there"};
      }
    }
    // Because take advances at_ past the line it returns, at_ after a failure is the 1-based
    // number of the offending line.
    if (std::string why = firstLines(); !why.empty()) return RunStateRefusal{at_, why};
    while (at_ < lines_.size()) {
      if (std::string why = nextEntry(); !why.empty()) return RunStateRefusal{at_, why};
    }
    return std::move(state_);
  }

 private:
  // Takes the next line (at_ then counts it, from 1).
  std::string_view take() { return lines_[at_++]; }

  std::string firstLines() {
    if (lines_.empty()) {
      at_ = 1;
      return "the file is empty";
    }
    const std::string_view first = take();
    if (!first.starts_with(kFirstLineStart) || !first.ends_with(kFirstLineEnd) ||
        !isVersion(first.substr(kFirstLineStart.size(), first.size() - kFirstLineStart.size() - kFirstLineEnd.size()))) {
      return "it does not start as a kept run does";
    }
    if (at_ == lines_.size()) {
      // The refusal points at the line after the last one.
      ++at_;
      return "the line that names the run's directory is missing";
    }
    const std::string_view second = take();
    const std::optional<std::string> directory =
        second.starts_with(kDirectory) ? encodedText(second.substr(kDirectory.size())) : std::nullopt;
    // A relative or badly encoded directory is refused with the same message.
    if (!directory || !directory->starts_with('/')) return "the second line must name the run's directory, from /";
    state_.directory = *directory;
    // The takes-up line is optional and is recognised only directly after the directory line.
    if (at_ < lines_.size() && lines_[at_].starts_with(kTakesUp)) {
      const std::string_view name = take().substr(kTakesUp.size());
      if (!isKeptRunName(name)) return "the run taken up is not named as the program names kept runs";
      state_.takesUp = name;
    }
    return {};
  }

  std::string nextEntry() {
    const std::string_view line = take();
    // The taken-up note must be the last line: anything after it is refused, even another note.
    if (state_.takenUp) return "a line after the note that the run was taken up again";
    if (line == kTakenUpNote) {
      state_.takenUp = true;
      return {};
    }
    // After the ended note only the taken-up note may follow, because it is checked just above.
    if (state_.endedWith) return "a line after the run's end";
    if (line.starts_with(kEnded)) return ended(line.substr(kEnded.size()));
    if (line.starts_with(kMade)) return made(line.substr(kMade.size()));
    if (line.starts_with(kRefused)) {
      state_.refused.emplace_back(line.substr(kRefused.size()));
      return {};
    }
    // The known "#!" notes are tried first; any other "#!" line is refused here before the "# "
    // test, since it also starts with '#'.
    if (line.starts_with("#!")) return "a note the program does not write";
    // A question line needs a label: "#" or "# " alone falls to the next refusal.
    if (line.starts_with("# ") && line.size() > 2) return answer(line.substr(2));
    if (line.starts_with('#')) return "a question line not written as the program writes one";
    return "an answer with no question line before it";
  }

  std::string ended(std::string_view status) {
    const std::optional<std::uint64_t> value = wholeNumber(status);
    // Values above 255 are refused before the cast, so endedWith stays within 0 to 255.
    if (!value || *value > 255) return "the exit status is not a number from 0 to 255";
    state_.endedWith = static_cast<int>(*value);
    return {};
  }

  std::string made(std::string_view rest) {
    const std::size_t first = rest.find(' ');
    // Only the first two spaces split the note, so the name may itself hold spaces, as in "2049
    // 131075 MY REPORT.LIS".
    const std::size_t second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
    if (second == std::string_view::npos) return "a file made is not named by device, inode and name";
    const std::optional<std::uint64_t> device = wholeNumber(rest.substr(0, first));
    const std::optional<std::uint64_t> inode = wholeNumber(rest.substr(first + 1, second - first - 1));
    const std::optional<std::string> name = encodedText(rest.substr(second + 1));
    // Casting to dev_t or ino_t and comparing back refuses numbers that do not fit those types on
    // this platform.
    if (!device || !inode || *device != static_cast<dev_t>(*device) || *inode != static_cast<ino_t>(*inode)) {
      return "a file made has a device or inode number that cannot be one";
    }
    if (!name || name->empty()) return "a file made has no name written as the program writes one";
    state_.made.push_back({{static_cast<dev_t>(*device), static_cast<ino_t>(*inode)}, *name});
    return {};
  }

  std::string answer(std::string_view label) {
    // The line after a question must exist and must not start with '#'. The refusal then names the
    // question line, where at_ still points.
    if (at_ == lines_.size() || lines_[at_].starts_with('#')) return "a question with no answer after it";
    const std::optional<std::string> text = encodedText(take());
    if (!text) return "an answer not written as the program writes one";
    state_.answers.push_back({std::string(label), *text});
    return {};
  }

  std::vector<std::string_view> lines_;
  std::size_t at_ = 0;
  RunState state_;
};
}  // namespace

std::variant<RunState, RunStateRefusal> readRunState(std::string_view contents) {
  // The refusal names the last line, the one that is cut short.
  if (!contents.empty() && contents.back() != '\n') {
    return RunStateRefusal{linesOf(contents).size(), "the last line is cut short (it has no line end)"};
  }
  return StateReader(linesOf(contents)).read();
}

std::string runStateFirstLines(const std::string& directory, const std::string& takesUp) {
  std::string lines = std::string(kFirstLineStart) + RADOVEX_VERSION + std::string(kFirstLineEnd) + "\n" +
                      std::string(kDirectory) + encodeAnswer(directory) + "\n";
  // The taken-up name is written without encoding; the reader accepts it only if isKeptRunName
  // holds.
  if (!takesUp.empty()) lines += std::string(kTakesUp) + takesUp + "\n";
  return lines;
}

std::string madeNote(const MadeFile& file) {
  return std::string(kMade) + std::to_string(file.identity.device) + " " + std::to_string(file.identity.inode) + " " +
         encodeAnswer(file.name);
}

std::string endedNote(int status) { return std::string(kEnded) + std::to_string(status); }

std::string runStateText(const RunState& state) {
  std::string text = runStateFirstLines(state.directory, state.takesUp);
  // An absent label or answer is written as empty text.
  for (const KeptAnswer& kept : state.answers) text += "# " + kept.label.value_or("") + "\n" + encodeAnswer(kept.answer.value_or("")) + "\n";
  for (const std::string& refused : state.refused) text += std::string(kRefused) + refused + "\n";
  for (const MadeFile& file : state.made) text += madeNote(file) + "\n";
  if (state.endedWith) text += endedNote(*state.endedWith) + "\n";
  if (state.takenUp) text += kTakenUpNote + "\n";
  return text;
}

bool isKeptRunName(std::string_view name) {
  // run-YYYYMMDD-HHMMSS.UUUUUU-PID.txt
  constexpr std::string_view kStart = "run-";
  constexpr std::string_view kEnd = ".txt";
  if (!name.starts_with(kStart) || !name.ends_with(kEnd)) return false;
  name = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  // After the "run-" start and ".txt" end are removed, the date is at offsets 0–7, '-' at 8, the
  // time at 9–14, '.' at 15, six digits at 16–21 and '-' at 22, and the process number runs from
  // 23 to the end. That number must be 1 to 10 digits.
  if (name.size() < 24 || name[8] != '-' || name[15] != '.' || name[22] != '-') return false;
  const std::string_view pid = name.substr(23);
  return allDigits(name.substr(0, 8)) && allDigits(name.substr(9, 6)) && allDigits(name.substr(16, 6)) && allDigits(pid) &&
         pid.size() <= 10;
}
