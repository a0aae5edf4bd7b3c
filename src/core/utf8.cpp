/*
 * Decodes one UTF-8 sequence at an offset, giving its length and code point or 0 when malformed,
 * and picks out bidirectional controls; the offset must lie inside the text, as the lead byte is
 * read unchecked.
 */
#include "core/utf8.hpp"

#include <cstdint>

std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[at + k]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80;  // the range of the second byte, narrower after some leads
  std::uint8_t high = 0xBF;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    // Leads 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 only begin overlong forms, and 0xF5
    // up go past U+10FFFF.
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const std::uint8_t next = byte(k);
    const std::uint8_t least = k == 1 ? low : 0x80;
    const std::uint8_t most = k == 1 ? high : 0xBF;
    if (next < least || next > most) return 0;
    // Each continuation byte adds six bits: E2 80 8E gives 0x2, then 0x80, then 0x200E.
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  return length;
}

bool isBidiControl(char32_t codePoint) {
  return codePoint == 0x200E || codePoint == 0x200F || (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}
