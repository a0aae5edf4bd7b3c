// Reading UTF-8 one character at a time, for text that came from outside and may not be it.
#pragma once

#include <cstddef>
#include <string_view>

/// The length of the well-formed UTF-8 sequence at `at` and its code point; 0 when the bytes
/// there are not one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF,
/// or a sequence cut short). For a byte below 0x80 the length is 1.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at, char32_t& codePoint);

/// True for the characters that set or change the direction of the text around them (U+200E,
/// U+200F, U+202A to U+202E, U+2066 to U+2069): in outside text they could reverse the words
/// of a page.
bool isBidiControl(char32_t codePoint);
