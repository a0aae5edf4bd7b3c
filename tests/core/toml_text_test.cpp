// Characters beyond ASCII: taken in quoted texts and comments, refused elsewhere before toml++
// meets them (it misbehaves on some where white space may stand).
#include "core/toml_text.hpp"

#include <gtest/gtest.h>

#include "core/input_error.hpp"

namespace {
constexpr const char* kBeyondAscii = "not a valid TOML file: characters beyond ASCII may stand only in quoted texts and comments";

// The refusal's line and reason, or the value of `note` when the text is read.
std::string outcome(const std::string& text) {
  try {
    const toml::table table = readTomlText(text, "t.toml");
    return "note: " + std::string(table["note"].value_or(std::string_view("?")));
  } catch (const InputError& error) {
    return std::to_string(error.line()) + ": " + error.reason();
  }
}
}  // namespace

TEST(TomlText, TakesCharactersBeyondAsciiOnlyInTextsAndComments) {
  struct Case {
    std::string text;
    std::string outcome;
  };
  const Case cases[] = {
      {"note = \"s\xC3\xA9rie \\\" \xC2\xB1 20 %\" # in \xC2\xB0" "F\n", "note: s\xC3\xA9rie \" \xC2\xB1 20 %"},
      {"\xEF\xBB\xBFnote = 'caf\xC3\xA9\\'\n", "note: caf\xC3\xA9\\"},  // after a byte-order mark; no escapes
      {"note = \"\"\"\nl\xC3\xA9\\\n  x\"\"\"\"\n", "note: l\xC3\xA9x\""},
      {"# \xC3\xA9\nnote = '''\n\xEF\xBB\xB4'''\n", "note: \xEF\xBB\xB4"},
      {"a = 1\nsd = 5.0\xC2\xB0\n", std::string("2: ") + kBeyondAscii},
      {"\xC3\xA9 = 1\n", std::string("1: ") + kBeyondAscii},
      {"a = \"x\" \xEF\xBB\xB4\n", std::string("1: ") + kBeyondAscii},
      // Quotes inside a bare value start no text; the reading stops before the character.
      {"d = 3-\'\'\'\'!\xEF\xBB\xBD'\n", "1: not a valid TOML file: Error while parsing date: expected 4-digit year, saw '-'"},
      {"note = \"\"\"\\\n\n   \xC3\xA9\"\"\"\n", std::string("3: ") + kBeyondAscii},  // after a line-ending backslash
      {"a = 1\nb = ?\n", "2: not a valid TOML file: Error while parsing value: could not determine value type"},
      {"note = \"\xC3\x28\"\n", "1: not a valid TOML file: Encountered invalid utf-8 sequence"},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.outcome) << c.text;
}
