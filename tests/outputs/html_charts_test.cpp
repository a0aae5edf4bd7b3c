// The charts' meaning carried by shapes: what tells a failing dose from a passing one.
#include "outputs/html_charts.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {
// The fill of the first element whose class attribute is `cls`.
std::string fillOf(const std::string& svg, const std::string& cls) {
  const std::size_t element = svg.find("class=\"" + cls + "\"");
  if (element == std::string::npos) return "(no element of class " + cls + ")";
  const std::size_t fill = svg.find("fill=\"", element) + 6;
  return svg.substr(fill, svg.find('"', fill) - fill);
}
}  // namespace

TEST(DoseGaugeChart, HatchesTheDoseOnlyWhenItFails) {
  const std::string fails = doseGaugeChart(21.0, false);
  EXPECT_EQ(fillOf(fails, "gauge-dose over"), "url(#gauge-over)");
  EXPECT_NE(fails.find("<pattern id=\"gauge-over\""), std::string::npos);
  EXPECT_NE(fails.find("does not comply"), std::string::npos);
  const std::string complies = doseGaugeChart(4.2, true);
  const std::string solid = fillOf(complies, "gauge-dose");
  EXPECT_EQ(solid.rfind('#', 0), 0u) << solid;  // a plain colour, not the pattern
  EXPECT_EQ(complies.find("class=\"gauge-dose over\""), std::string::npos);
}
