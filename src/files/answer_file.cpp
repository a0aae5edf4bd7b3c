#include "files/answer_file.hpp"

#include <unistd.h>  // for ftruncate, STDERR_FILENO

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "core/text.hpp"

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

KeptAnswerReader::KeptAnswerReader(std::string_view contents) : contents_(contents) {
  at_ = contents_.size() - withoutByteOrderMark(contents_).size();
}

std::optional<std::string_view> KeptAnswerReader::nextLine() {
  if (at_ >= contents_.size()) return std::nullopt;
  std::size_t end = contents_.find('\n', at_);
  if (end == std::string::npos) end = contents_.size();
  std::string_view line(contents_.data() + at_, end - at_);
  at_ = end + 1;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<KeptAnswer> KeptAnswerReader::next() {
  while (const std::optional<std::string_view> read = nextLine()) {
    std::string_view line = *read;
    if (line.starts_with("#!")) continue;
    if (line.starts_with('#')) {
      line.remove_prefix(1);
      if (line.starts_with(' ')) line.remove_prefix(1);
      std::optional<std::string> unanswered = std::exchange(label_, std::string(line));
      if (unanswered) return KeptAnswer{std::move(unanswered), std::nullopt};  // a question with no answer after it
      continue;
    }
    return KeptAnswer{std::exchange(label_, std::nullopt), decodeAnswer(line)};
  }
  if (label_) return KeptAnswer{std::exchange(label_, std::nullopt), std::nullopt};
  return std::nullopt;
}

std::size_t KeptAnswerReader::answersLeft() {
  std::size_t count = 0;
  while (const std::optional<std::string_view> line = nextLine()) count += line->starts_with('#') ? 0 : 1;
  label_.reset();
  return count;
}

std::vector<KeptAnswer> parseAnswers(std::string_view contents) {
  std::vector<KeptAnswer> kept;
  KeptAnswerReader reader{contents};
  while (std::optional<KeptAnswer> answer = reader.next()) kept.push_back(std::move(*answer));
  return kept;
}

const std::string kAnswersFileFirstLines =
    "#! RADOVEX answers, kept by radovex " RADOVEX_VERSION ".\n"
    "#! Play them again with: radovex --replay THIS-FILE (edit the answers first if you like).\n"
    "#! Each answer follows the line \"# <question>\" it answers. Lines starting \"#!\" are notes,\n"
    "#! never played: these lines, and the answers the program refused. An answer that starts\n"
    "#! with # or \\, or holds a control byte, is written with a leading \\ and that byte as \\xHH.\n";

AnswerFileRecorder::AnswerFileRecorder(OwnedFd file, const std::string& firstLines, std::string what)
    : file_(std::move(file)), what_(std::move(what)) {
  write(firstLines);
}

// One write per answer. One that could not be written whole is cut off again, so that the file
// ends at its last whole answer and a replay never hands out a part of one; the run goes on.
void AnswerFileRecorder::write(const std::string& lines) {
  if (lost_) return;
  const int error = writeAll(file_.get(), lines);
  if (error == 0) {
    keptBytes_ += lines.size();
    return;
  }
  lost_ = true;
  [[maybe_unused]] const int cut = ::ftruncate(file_.get(), static_cast<off_t>(keptBytes_));
  lostBecause_ = what_ + " could not be written (" + std::string(std::strerror(error)) +
                 "): it ends at the last whole answer kept before, and keeps none after it";
  const std::string note = "radovex: " + lostBecause_ + ".\n";
  [[maybe_unused]] const int ignored = writeAll(STDERR_FILENO, note);
}

void AnswerFileRecorder::accepted(const std::string& label, const std::string& answer) {
  write("# " + label + "\n" + encodeAnswer(answer) + "\n");
}

void AnswerFileRecorder::refused(const std::string&, const std::string& answer) {
  write(kRefusedNote + escaped(answer) + "\n");
}

void AnswerFileRecorder::note(const std::string& line) { write(line + "\n"); }

void AnswerReplay::stop(std::string why, std::string detail) {
  stopped_ = true;
  why_ = std::move(why);
  detail_ = std::move(detail);
}

AnswerReplay::AnswerReplay(std::string contents) {
  // The reader and the answers' look-up read the bytes where they are, held as long as either is.
  auto bytes = std::make_shared<const std::string>(std::move(contents));
  auto reader = std::make_shared<KeptAnswerReader>(*bytes);
  source_ = [bytes, reader] { return reader->next(); };
  countRest_ = [bytes, reader] { return reader->answersLeft(); };
  answersTo_ = [bytes](const std::string& label) {
    std::vector<std::string> answers;
    KeptAnswerReader all(*bytes);
    while (std::optional<KeptAnswer> kept = all.next()) {
      if (kept->label == label && kept->answer) answers.push_back(std::move(*kept->answer));
    }
    return answers;
  };
}

AnswerReplay::AnswerReplay(std::vector<KeptAnswer> answers) {
  auto kept = std::make_shared<std::vector<KeptAnswer>>(std::move(answers));
  auto next = std::make_shared<std::size_t>(0);
  source_ = [kept, next]() -> std::optional<KeptAnswer> {
    if (*next == kept->size()) return std::nullopt;
    return (*kept)[(*next)++];
  };
  countRest_ = [kept, next] {
    const auto rest = kept->begin() + static_cast<std::ptrdiff_t>(*next);
    *next = kept->size();
    return static_cast<std::size_t>(std::count_if(rest, kept->end(), [](const KeptAnswer& k) { return k.answer.has_value(); }));
  };
  answersTo_ = [kept](const std::string& label) {
    std::vector<std::string> answers;
    for (const KeptAnswer& k : *kept) {
      if (k.label == label && k.answer) answers.push_back(*k.answer);
    }
    return answers;
  };
}

std::string_view ventOf(std::string_view label) {
  constexpr std::string_view kVent = "Vent ";
  const std::size_t colon = label.find(':');
  if (!label.starts_with(kVent) || colon == std::string_view::npos || colon == kVent.size()) return {};
  const std::string_view number = label.substr(kVent.size(), colon - kVent.size());
  const bool digits = std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
  return digits ? label.substr(0, colon) : std::string_view{};
}

// The kept answer `n` places after the next (0: the next); null past the end.
const KeptAnswer* AnswerReplay::ahead(std::size_t n) {
  while (ahead_.size() <= n) {
    std::optional<KeptAnswer> kept = source_();
    if (!kept) return nullptr;
    ahead_.push_back(std::move(*kept));
  }
  return &ahead_[n];
}

// How far ahead the next answer kept for `label` stands, searching the vent or section of the
// next kept answer and the first question after it (another vent's, or one of no vent); nothing
// when it is not there.
std::optional<std::size_t> AnswerReplay::keptFurtherOn(const std::string& label) {
  // However long a section, a search never reads more than this far ahead.
  constexpr std::size_t kFurthest = 1000;
  const std::string section(ventOf(*ahead(0)->label));
  for (std::size_t n = 0; n < kFurthest; ++n) {
    const KeptAnswer* kept = ahead(n);
    if (kept == nullptr || !kept->label) return std::nullopt;
    if (*kept->label == label) return n;
    if (ventOf(*kept->label) != section) return std::nullopt;  // the first question of another section
  }
  return std::nullopt;
}

// Hands out the next kept answer, which follows `label`; a question kept with no answer is, when
// the replay follows the dialogue, left to the keyboard.
std::optional<std::string> AnswerReplay::take(const std::string& label) {
  KeptAnswer kept = std::move(ahead_.front());
  ahead_.pop_front();
  if (!kept.answer) {
    if (!follows_) stop("no kept answer for this question", "\"" + label + "\" has no answer after it");
    return std::nullopt;
  }
  label_ = label;
  return std::move(kept.answer);
}

std::optional<std::string> AnswerReplay::next(const std::string& label) {
  if (stopped_) return std::nullopt;
  const KeptAnswer* kept = ahead(0);
  if (kept == nullptr) {
    stop("the kept answers have ended", "no kept answer is left for \"" + label + "\"");
    return std::nullopt;
  }
  if (!kept->label) {
    // Most often a plain answers file, one line per answer, given to --replay by mistake.
    stop("the next kept answer names no question",
         "the next kept answer has no \"# question\" line before it (was the file written by --record?)");
    return std::nullopt;
  }
  if (*kept->label == label) return take(label);
  if (!follows_) {
    stop("the next kept answer is for another question",
         "the next kept answer follows \"" + *kept->label + "\", not \"" + label + "\"");
    return std::nullopt;
  }
  const std::optional<std::size_t> further = keptFurtherOn(label);
  if (!further) return std::nullopt;  // a question new on this way through the dialogue
  for (std::size_t n = 0; n < *further; ++n) {
    if (ahead_.front().answer) skipped_.push_back(std::move(ahead_.front()));
    ahead_.pop_front();
  }
  return take(label);
}

void AnswerReplay::refused(const std::string& answer) {
  // Row 23 has room for a short answer; standard error gets the whole of it.
  const std::string shown = escaped(answer);
  const std::string brief = shown.size() <= 20 ? shown : shown.substr(0, 17) + "...";
  stop("the kept answer \"" + brief + "\" was refused", "the answer \"" + shown + "\" to \"" + label_ + "\" was refused");
}

std::size_t AnswerReplay::unused() {
  const std::size_t pending =
      static_cast<std::size_t>(std::count_if(ahead_.begin(), ahead_.end(), [](const KeptAnswer& k) { return k.answer.has_value(); }));
  ahead_.clear();
  return pending + countRest_();
}
