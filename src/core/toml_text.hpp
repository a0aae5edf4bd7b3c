// Reading a TOML text with toml++ without letting it meet a character beyond ASCII where it
// cannot: toml++ 3.3 has undefined behaviour when it asks whether some of them (U+00A1 to U+0499,
// U+2C8E to U+3087, U+FC06 to U+FEFE) are white space, as it does outside quoted texts and
// comments, and after a line-ending backslash in a multi-line text.
#pragma once

#include <string>
#include <string_view>
#include <toml++/toml.h>

/// The table of the TOML text `text`. Throws InputError (`path`, the line, the reason) for a text
/// that is not TOML, one with a character beyond ASCII outside a quoted text or a comment, or
/// one after a backslash and blanks.
toml::table readTomlText(std::string_view text, const std::string& path);
