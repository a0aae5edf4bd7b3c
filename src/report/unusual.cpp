#include "report/unusual.hpp"

#include <array>

#include "console/edit.hpp"

namespace {
const std::array<const char*, 20> kMessages = {
    "Windrose wind frequency is unusually LOW.",
    "Windrose wind frequency is unusually HIGH.",
    "Vent diameter is unusually SMALL.",
    "Vent diameter is unusually LARGE.",
    "Release height is unusually LOW.",
    "Release height is unusually HIGH.",
    "Air temperature is unusually LOW.",
    "Air temperature is unusually HIGH.",
    "Vent temperature is unusually LOW.",
    "Vent temperature is unusually HIGH.",
    "Wind speed is unusually LOW.",
    "Wind speed is unusually HIGH.",
    "Vent flow is unusually LOW.",
    "Vent flow is unusually HIGH.",
    "Windrose wind speed is unusually LOW.",
    "Windrose wind speed is unusually HIGH.",
    "Receptor is unusually CLOSE.",
    "Receptor is unusually FAR.",
    "Distance from vent to receptor is unusually CLOSE.",
    "Distance from vent to receptor is unusually FAR.",
};

std::string noteLine(const std::string& message) { return reportLine(edit::X(12) + message); }
}  // namespace

void UNUSUAL(Report& rpt, const Unusl& UNUSL) {
  rpt.REPORT(1, " ");
  rpt.REPORT(1, reportLine(edit::X(8) + "Input parameters outside the \"normal\" range:"));
  rpt.REPORT(1, " ");
  int written = 0;
  for (int k = 1; k <= 20; ++k) {
    if (UNUSL(k) <= 0) continue;
    rpt.REPORT(1, noteLine(kMessages[static_cast<std::size_t>(k - 1)]));
    ++written;
  }
  if (written == 0) rpt.REPORT(1, noteLine("None."));
}
