// The page of a wind rose made from hourly observations: the rose drawn as the report page draws
// it, the tables, a refusal instead of the rose, and every outside text escaped.
#include "outputs/wind_rose_page.hpp"

#include <gtest/gtest.h>

namespace {
int occurrences(const std::string& page, const std::string& text) {
  int count = 0;
  for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++count;
  return count;
}

WindRosePage pageOf(std::optional<WindRose> rose) {
  const std::string hostile = "<script>alert(1)</script>\x1b[2J\xE2\x80\xAE";
  const bool made = rose.has_value();
  return {.title = "site<1>.wr",
          .facts = {{"Files", hostile + ".csv"}},
          .rose = std::move(rose),
          .refusal = made ? "" : "too rare: " + hostile,
          .tables = {{.heading = "Sectors", .columns = {"Wind from", "Hours"}, .rows = {{"N", "3"}, {hostile, "4"}}, .note = "n"}},
          .warnings = {"quarter " + hostile}};
}
}  // namespace

TEST(WindRosePage, TheRoseTheTablesAndOutsideTextEscaped) {
  WindRose rose;
  rose.CALM = 0.2f;
  rose.FREQ.fill(0.05f);
  rose.SPEED.fill(3.0f);
  const std::string page = windRosePage(pageOf(rose));
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n"));
  EXPECT_TRUE(page.ends_with("</html>\n"));
  EXPECT_EQ(occurrences(page, "class=\"sector\""), 16);
  EXPECT_EQ(occurrences(page, "<tr>"), 4);  // the fact, the table's head and its two rows
  EXPECT_NE(page.find("<title>RADOVEX wind rose: site&lt;1&gt;.wr</title>"), std::string::npos);
  // Nothing from outside acts: no element, no escape sequence, no reversed text.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
  EXPECT_EQ(page.find("\xE2\x80\xAE"), std::string::npos);
  EXPECT_EQ(occurrences(page, "&lt;script&gt;"), 3);  // the file, the sector row, the warning
  EXPECT_EQ(page.find("No wind rose was made"), std::string::npos);
}

TEST(WindRosePage, WithoutARoseThePageSaysWhy) {
  const std::string page = windRosePage(pageOf(std::nullopt));
  EXPECT_EQ(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("<h2>No wind rose was made</h2>\n<p><bdi>too rare: &lt;script&gt;"), std::string::npos) << page;
}
