// Text from outside, made safe for a terminal or standard error.
#include "core/text.hpp"

#include <gtest/gtest.h>

TEST(EscapedForTerminal, ShowsWhatCouldActOnATerminalAndKeepsTheRest) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"plain text, caf\xC3\xA9 \xE2\x82\xAC", "plain text, caf\xC3\xA9 \xE2\x82\xAC"},  // well-formed UTF-8 stays
      {"\x1b[2J\a", "\\x1B[2J\\x07"},                                     // ESC and BEL
      {"\x1b]2;PWNED\x07", "\\x1B]2;PWNED\\x07"},                          // an OSC that retitles
      {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},                                  // U+009B, the one-character CSI
      {"\x7f\t\r\n", "\\x7F\\x09\\x0D\\x0A"},
      {"\xFF\xC3(", "\\xFF\\xC3("},                                        // bytes that are not UTF-8
      {"back\\slash", "back\\slash"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapedForTerminal(c.text), c.shown) << c.shown;
}
