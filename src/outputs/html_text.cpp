/*
 * Escapes outside text for HTML in one pass over its bytes. ASCII bytes go through a switch of
 * character references and blanks. Every other byte starts a UTF-8 sequence that is decoded, then
 * kept, blanked, escaped or replaced.
 */
#include "outputs/html_text.hpp"

#include <cstdint>
#include <cstdio>

#include "core/text.hpp"
#include "core/utf8.hpp"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isNoncharacter(char32_t codePoint) {
  // The second test catches the last two code points of every plane: 0x1FFFF & 0xFFFE is 0xFFFE.
  return (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFEu) == 0xFFFEu;
}

// A character as "\u202E": visible, and acting on nothing.
std::string unicodeEscape(char32_t codePoint) {
  char text[12];
  std::snprintf(text, sizeof text, "\\u%04X", static_cast<unsigned>(codePoint));
  return text;
}

void appendAscii(std::string& out, char ch) {
  switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out += isControlByte(ch) ? ' ' : ch;
  }
}
}  // namespace

std::string htmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      appendAscii(out, text[at]);
      ++at;
      continue;
    }
    char32_t codePoint = 0;
    const std::size_t length = utf8SequenceAt(text, at, codePoint);
    // A byte that starts no well-formed sequence costs one U+FFFD and a step of one byte, so
    // decoding resumes at the very next byte.
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    // Bytes below 0x80 never reach this point, so this range holds the C1 controls.
    if (codePoint <= 0x9F) {
      out += ' ';  // a C1 control character
    } else if (isBidiControl(codePoint)) {
      out += unicodeEscape(codePoint);  // seen, never obeyed
    } else if (isNoncharacter(codePoint)) {
      out += kReplacement;
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

std::string outsideText(std::string_view text) { return "<bdi>" + htmlText(text) + "</bdi>"; }
