#include "core/wind.hpp"

std::string_view UNAME(int IUNITS) {
  static constexpr std::string_view kLabels[] = {"meters/s", "miles/hr", "knots   "};
  return kLabels[(IUNITS == 1 || IUNITS == 2) ? IUNITS - 1 : 2];
}

PassWind passWindOf(const WindRose& rose) {
  // m/s in each unit, as the model has always converted them.
  static constexpr float UFACT[3] = {1.0f, 0.45f, 0.51f};
  PassWind wind{.SITE = {.METOPT = 1}, .FREQ = rose.FREQ, .SPEED = rose.SPEED};
  for (float& s : wind.SPEED) s = s * UFACT[rose.IUNITS - 1];
  const float D = 1.0f - rose.CALM;
  for (float& f : wind.FREQ) f = f / D;
  return wind;
}
