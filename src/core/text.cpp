/*
 * Makes outside text safe for a terminal by escaping control and malformed bytes, and parses
 * whole-text decimals with std::from_chars.
 */
#include "core/text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/utf8.hpp"

namespace {
void appendEscaped(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned char>(ch));
    out += text;
  }
}
}  // namespace

std::string escapedForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = utf8SequenceAt(text, at, codePoint);
    // When no sequence is read (length 0), that single byte is escaped and the scan resumes at the
    // next byte.
    if (length == 0) {
      appendEscaped(out, text.substr(at, 1));
      ++at;
      continue;
    }
    // This covers C0 controls, DEL, and the C1 controls U+0080 to U+009F; a two-byte C1 sequence
    // becomes two \xHH escapes.
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    if (control) {
      appendEscaped(out, text.substr(at, length));
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

std::optional<double> decimalNumber(std::string_view text) {
  // std::from_chars accepts no leading plus, so one is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}
