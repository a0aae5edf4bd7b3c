#include "core/toml_text.hpp"

#include <optional>

#include "core/input_error.hpp"
#include "core/text.hpp"

namespace {
bool beyondAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

const std::string kBeyondAscii = "not a valid TOML file: characters beyond ASCII may stand only in quoted texts and comments";

// The text with each byte beyond ASCII made '?': toml++ reads it safely, and reads it whole only
// when every such byte stands in a quoted text or a comment (a '?' anywhere else is not TOML).
std::string asAscii(std::string_view text) {
  std::string ascii(text);
  for (char& c : ascii) {
    if (beyondAscii(c)) c = '?';
  }
  return ascii;
}

// True when the character at (line, column), both from 1, of `text` is beyond ASCII.
bool beyondAsciiAt(std::string_view text, std::size_t line, std::size_t column) {
  std::size_t start = 0;
  for (std::size_t l = 1; l < line && start != std::string_view::npos; ++l) {
    start = text.find('\n', start);
    if (start != std::string_view::npos) ++start;
  }
  const std::size_t at = start + column - 1;
  return start != std::string_view::npos && column >= 1 && at < text.size() && beyondAscii(text[at]);
}

// The line of a character beyond ASCII after a backslash and blanks: where a line-ending
// backslash leaves toml++ asking whether it is white space.
std::optional<std::size_t> beyondAsciiAfterBackslash(std::string_view text) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    if (text[i] != '\\' || i + 1 >= text.size() || !blank(text[i + 1])) continue;
    std::size_t j = i + 1;
    std::size_t lines = line;
    for (; j < text.size() && blank(text[j]); ++j) lines += text[j] == '\n' ? 1 : 0;
    if (j < text.size() && beyondAscii(text[j])) return lines;
  }
  return std::nullopt;
}

[[noreturn]] void refuse(const std::string& path, const toml::parse_error& error, std::string_view text) {
  const toml::source_position& at = error.source().begin;
  const std::string reason = beyondAsciiAt(text, at.line, at.column) ? kBeyondAscii : "not a valid TOML file: " + std::string(error.description());
  throw InputError(path, at.line, reason);
}
}  // namespace

toml::table readTomlText(std::string_view text, const std::string& path) {
  const std::string_view body = withoutByteOrderMark(text);
  try {
    static_cast<void>(toml::parse(asAscii(body), path));
  } catch (const toml::parse_error& error) {
    refuse(path, error, body);
  }
  if (const auto line = beyondAsciiAfterBackslash(body)) throw InputError(path, *line, kBeyondAscii);
  // Every character beyond ASCII now stands where toml++ reads it as text.
  try {
    return toml::parse(body, path);
  } catch (const toml::parse_error& error) {
    refuse(path, error, body);
  }
}
