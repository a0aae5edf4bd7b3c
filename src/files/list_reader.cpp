#include "files/list_reader.hpp"

#include "console/number_reader.hpp"
#include "core/text.hpp"

namespace {
bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }
}  // namespace

std::string shownLine(const DataLineError& error) {
  return error.missing ? "(the file ends before this line)" : withoutControlBytes(error.text);
}

std::vector<std::string> splitLines(std::string_view contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool ListReader::nextLine() {
  if (next_ == lines_.size()) {
    endedEarly_ = true;
    return false;
  }
  last_ = lines_[next_++];
  pos_ = 0;
  return true;
}

bool ListReader::skipLine() { return nextLine(); }

std::optional<std::string> ListReader::textLine() {
  if (!nextLine()) return std::nullopt;
  return last_;
}

void ListReader::skipBlanks() {
  while (pos_ < last_.size() && isBlank(last_[pos_])) ++pos_;
}

// Moves past the separator before a value: blanks, at most one comma, blanks; values that
// the line does not hold are looked for on the next lines. False at a missing value (two
// commas in a row) or at the end of the file.
bool ListReader::skipSeparator(bool first) {
  bool comma = false;
  for (;;) {
    skipBlanks();
    if (pos_ == last_.size()) {
      if (!nextLine()) return false;
      continue;
    }
    if (last_[pos_] != ',') return true;
    if (comma || first) return false;  // an empty value
    comma = true;
    ++pos_;
  }
}

std::optional<std::string> ListReader::readName() {
  if (last_[pos_] != '\'') return std::nullopt;
  std::string name;
  for (++pos_; pos_ < last_.size(); ++pos_) {
    if (last_[pos_] != '\'') {
      name += last_[pos_];
    } else if (pos_ + 1 < last_.size() && last_[pos_ + 1] == '\'') {
      name += '\'';  // two apostrophes stand for one
      ++pos_;
    } else {
      ++pos_;
      return name;
    }
  }
  return std::nullopt;  // no closing apostrophe on the line
}

std::optional<float> ListReader::readValue() {
  const std::size_t start = pos_;
  while (pos_ < last_.size() && !isBlank(last_[pos_]) && last_[pos_] != ',') ++pos_;
  const NumberRead number = readNumber(std::string_view(last_).substr(start, pos_ - start));
  if (number.status != 0) return std::nullopt;
  return number.value;
}

std::optional<ListRecord> ListReader::read(bool withName, int count) {
  endedEarly_ = false;
  if (!nextLine()) return std::nullopt;
  ListRecord record;
  bool first = true;
  if (withName) {
    if (!skipSeparator(true)) return std::nullopt;
    std::optional<std::string> name = readName();
    // A value must be set apart from the name by a blank or a comma.
    if (!name || (pos_ < last_.size() && !isBlank(last_[pos_]) && last_[pos_] != ',')) return std::nullopt;
    record.name = *name;
    first = false;
  }
  for (int i = 0; i < count; ++i) {
    if (!skipSeparator(first)) return std::nullopt;
    first = false;
    std::optional<float> value = readValue();
    if (!value) return std::nullopt;
    record.values.push_back(*value);
  }
  return record;
}
