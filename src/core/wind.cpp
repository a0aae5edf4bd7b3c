#include "core/wind.hpp"

std::string_view UNAME(int IUNITS) {
  static constexpr std::string_view kLabels[] = {"meters/s", "miles/hr", "knots   "};
  return kLabels[(IUNITS == 1 || IUNITS == 2) ? IUNITS - 1 : 2];
}
