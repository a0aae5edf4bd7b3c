#include "core/csv.hpp"

namespace {
bool isBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Reads the quoted field that starts at line[at] (its opening quote) into `field`; the index
// just past the closing quote, or nothing when the line ends first.
std::optional<std::size_t> readQuoted(std::string_view line, std::size_t at, std::string& field) {
  for (std::size_t i = at + 1; i < line.size(); ++i) {
    if (line[i] != '"') {
      field += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      ++i;
    } else {
      return i + 1;
    }
  }
  return std::nullopt;
}
}  // namespace

char detectSeparator(std::string_view header) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  bool quoted = false;
  for (char ch : header) {
    if (ch == '"') quoted = !quoted;
    if (quoted) continue;
    if (ch == ',') ++commas;
    if (ch == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

std::optional<std::vector<std::string>> splitCsvLine(std::string_view line, char separator, std::string& why) {
  CsvSplitter splitter;
  if (!splitter.split(line, separator, why)) return std::nullopt;
  return std::vector<std::string>(splitter.fields().begin(), splitter.fields().end());
}

bool CsvSplitter::split(std::string_view line, char separator, std::string& why, std::size_t most) {
  fields_.clear();
  unquoted_.clear();
  // Room for every quoted field at once: the views into it then stay where they are.
  unquoted_.reserve(line.size());
  // The separators are found by a plain scan: fields are short, too short for a call to pay.
  const std::size_t size = line.size();
  std::size_t at = 0;
  while (fields_.size() < most) {
    while (at < size && isBlank(line[at])) ++at;
    std::size_t end = at;
    if (at < size && line[at] == '"') {
      const std::size_t first = unquoted_.size();
      const std::optional<std::size_t> closed = readQuoted(line, at, unquoted_);
      if (!closed) {
        why = "a field in double quotes is not closed on its line";
        return false;
      }
      for (end = *closed; end < size && line[end] != separator; ++end) {
        if (!isBlank(line[end])) {
          why = "text follows a field's closing double quote";
          return false;
        }
      }
      fields_.push_back(std::string_view(unquoted_).substr(first));
    } else {
      while (end < size && line[end] != separator) ++end;
      std::size_t last = end;  // the blanks before the separator are not part of the field
      while (last > at && isBlank(line[last - 1])) --last;
      fields_.push_back(line.substr(at, last - at));
    }
    if (end == size) break;
    at = end + 1;
  }
  return true;
}
