// Text from outside made safe for the page: markup escaped, control characters blanked, and
// whatever is not well-formed UTF-8 replaced.
#include "outputs/html_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {
const std::string kFFFD = "\xEF\xBF\xBD";

TEST(HtmlText, EscapesMarkupDropsControlsAndKeepsThePageValidUtf8) {
  const struct {
    std::string typed;
    std::string shown;
  } kCases[] = {
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"A & B \"C\"", "A &amp; B &quot;C&quot;"},
      {"\x1b[2J\abell\x7f\t\f", " [2J bell   "},        // ESC, BEL, DEL, TAB, FF
      {std::string("a\0b", 3), "a b"},                     // NUL
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},  // well-formed stays
      {"\xC2\x85", " "},                                   // a C1 control character
      {"\xFF\xFE", kFFFD + kFFFD},                         // bytes that are never UTF-8
      {"x\xC3", "x" + kFFFD},                              // a sequence cut short at the end
      {"\xC3(", kFFFD + "("},                              // ... or by the next character
      {"\xC0\xAF", kFFFD + kFFFD},                         // an overlong '/'
      {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},             // a surrogate
      {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},  // past U+10FFFF
      {"\xEF\xBF\xBE", kFFFD},                             // the noncharacter U+FFFE
      {"abc\xE2\x80\xAE" "def", "abc\\u202Edef"},              // right-to-left override: seen, not obeyed
      {"\xE2\x80\x8F\xE2\x81\xA6", "\\u200F\\u2066"},        // a mark and an isolate
  };
  for (const auto& c : kCases) EXPECT_EQ(htmlText(c.typed), c.shown) << c.typed;
}
}  // namespace

TEST(HtmlText, OutsideTextStandsInAnElementThatIsolatesItsDirection) {
  EXPECT_EQ(outsideText("Mine \xE2\x80\xAE<1>"), "<bdi>Mine \\u202E&lt;1&gt;</bdi>");
}
