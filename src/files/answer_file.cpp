#include "files/answer_file.hpp"

#include <cstdio>

#include "core/text.hpp"
#include "files/list_reader.hpp"

#ifndef RADOVEX_VERSION
#error "RADOVEX_VERSION names the program's version; the build defines it from the project's."
#endif

namespace {
const std::string kRefusedNote = "#! refused: ";

std::string hexByte(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Control bytes and backslashes as \xHH; every other byte as it is.
std::string escaped(std::string_view text) {
  std::string out;
  for (char ch : text) out += (isControlByte(ch) || ch == '\\') ? hexByte(static_cast<unsigned char>(ch)) : std::string(1, ch);
  return out;
}
}  // namespace

std::string encodeAnswer(std::string_view answer) {
  bool plain = answer.empty() || (answer.front() != '#' && answer.front() != '\\');
  for (char ch : answer) plain = plain && !isControlByte(ch);
  return plain ? std::string(answer) : "\\" + escaped(answer);
}

std::string decodeAnswer(std::string_view line) {
  if (!line.starts_with('\\')) return std::string(line);
  std::string answer;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const bool hex = line[i] == '\\' && i + 3 < line.size() && line[i + 1] == 'x' && hexDigit(line[i + 2]) >= 0 &&
                     hexDigit(line[i + 3]) >= 0;
    if (hex) {
      answer += static_cast<char>(16 * hexDigit(line[i + 2]) + hexDigit(line[i + 3]));
      i += 3;
    } else {
      answer += line[i];  // not an escape: the byte as it stands
    }
  }
  return answer;
}

std::vector<KeptAnswer> parseAnswers(std::string_view contents) {
  std::vector<KeptAnswer> kept;
  std::optional<std::string> label;
  // CR LF line ends are taken too: the file may have been edited elsewhere.
  for (std::string_view line : splitLines(contents)) {
    if (line.starts_with("#!")) continue;
    if (line.starts_with('#')) {
      if (label) kept.push_back({label, std::nullopt});  // a question with no answer after it
      line.remove_prefix(1);
      if (line.starts_with(' ')) line.remove_prefix(1);
      label = std::string(line);
      continue;
    }
    kept.push_back({label, decodeAnswer(line)});
    label.reset();
  }
  if (label) kept.push_back({label, std::nullopt});
  return kept;
}

AnswerFileRecorder::AnswerFileRecorder(OwnedFd file) : file_(std::move(file)) {
  write("#! RADOVEX answers, kept by radovex " RADOVEX_VERSION ".\n"
        "#! Play them again with: radovex --replay THIS-FILE (edit the answers first if you like).\n"
        "#! Each answer follows the line \"# <question>\" it answers. Lines starting \"#!\" are notes,\n"
        "#! never played: these lines, and the answers the program refused. An answer that starts\n"
        "#! with # or \\, or holds a control byte, is written with a leading \\ and that byte as \\xHH.\n");
}

void AnswerFileRecorder::write(const std::string& lines) {
  // The run goes on; the answers kept so far stay in the file.
  writeUnlessLost(file_.get(), lines, lost_, "the answers file", "the answers from here on are not kept.");
}

void AnswerFileRecorder::accepted(const std::string& label, const std::string& answer) {
  write("# " + label + "\n" + encodeAnswer(answer) + "\n");
}

void AnswerFileRecorder::refused(const std::string&, const std::string& answer) {
  write(kRefusedNote + escaped(answer) + "\n");
}

void AnswerReplay::stop(std::string why, std::string detail) {
  stopped_ = true;
  why_ = std::move(why);
  detail_ = std::move(detail);
}

std::optional<std::string> AnswerReplay::next(const std::string& label) {
  if (stopped_) return std::nullopt;
  if (next_ == answers_.size()) {
    stop("the kept answers have ended", "no kept answer is left for \"" + label + "\"");
    return std::nullopt;
  }
  const KeptAnswer& kept = answers_[next_];
  if (!kept.label) {
    // Most often a plain answers file, one line per answer, given to --replay by mistake.
    stop("the next kept answer names no question",
         "the next kept answer has no \"# question\" line before it (was the file written by --record?)");
    return std::nullopt;
  }
  if (kept.label != label) {
    stop("the next kept answer is for another question",
         "the next kept answer follows \"" + *kept.label + "\", not \"" + label + "\"");
    return std::nullopt;
  }
  if (!kept.answer) {
    stop("no kept answer for this question", "\"" + label + "\" has no answer after it");
    return std::nullopt;
  }
  ++next_;
  label_ = label;
  return kept.answer;
}

void AnswerReplay::refused(const std::string& answer) {
  // Row 23 has room for a short answer; standard error gets the whole of it.
  const std::string shown = escaped(answer);
  const std::string brief = shown.size() <= 20 ? shown : shown.substr(0, 17) + "...";
  stop("the kept answer \"" + brief + "\" was refused", "the answer \"" + shown + "\" to \"" + label_ + "\" was refused");
}

std::size_t AnswerReplay::unused() const {
  std::size_t count = 0;
  for (std::size_t i = next_; i < answers_.size(); ++i) count += answers_[i].answer ? 1 : 0;
  return count;
}
