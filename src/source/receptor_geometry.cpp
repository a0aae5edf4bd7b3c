#include "source/receptor_geometry.hpp"

#include <GeographicLib/Constants.hpp>  // for GeographicErr
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Math.hpp>  // for atan2d
#include <GeographicLib/UTMUPS.hpp>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/directions.hpp"

namespace {
// An azimuth of (-180, 180] degrees as a bearing of [0, 360); -0 is the north too.
double bearingOf(double azimuth) {
  const double bearing = azimuth < 0.0 ? azimuth + 360.0 : azimuth;
  return bearing >= 360.0 || bearing == 0.0 ? 0.0 : bearing;
}
}  // namespace

Sighting geodesicSighting(GeoPoint from, GeoPoint to) {
  double distance = 0.0;
  double azimuthAtFrom = 0.0;
  double azimuthAtTo = 0.0;
  GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, to.latitude, to.longitude, distance,
                                           azimuthAtFrom, azimuthAtTo);
  return {.distance = distance, .bearing = bearingOf(azimuthAtFrom)};
}

Sighting planeSighting(GridPoint from, GridPoint to) {
  const double east = to.x - from.x;
  const double north = to.y - from.y;
  // atan2d is exact on the axes and the diagonals, where std::atan2 in radians is not.
  return {.distance = std::hypot(east, north), .bearing = bearingOf(GeographicLib::Math::atan2d(east, north))};
}

std::optional<GeoPoint> fromUtm(double easting, double northing, int zone, bool north) {
  if (zone < GeographicLib::UTMUPS::MINUTMZONE || zone > GeographicLib::UTMUPS::MAXUTMZONE) return std::nullopt;
  GeoPoint point;
  try {
    GeographicLib::UTMUPS::Reverse(zone, north, easting, northing, point.latitude, point.longitude);
  } catch (const GeographicLib::GeographicErr&) {
    return std::nullopt;
  }
  return point;
}

int directionOfSector(int sector) { return DORDER[static_cast<std::size_t>(sector)]; }

float roundedDownDistance(double metres) {
  // A double's exact decimal expansion has at most 767 significant digits: written with that
  // many the text is exact, and cutting it after the third digit rounds down, also where the
  // value is a hair below a round decimal such as 1230.
  std::array<char, 800> text{};
  const char* end = std::to_chars(text.data(), text.data() + text.size(), metres, std::chars_format::scientific, 766).ptr;
  const std::string_view exact(text.data(), static_cast<std::size_t>(end - text.data()));
  const std::string kept = std::string(exact.substr(0, 4)) + std::string(exact.substr(exact.find('e')));  // "1.23e+03"
  // The 32-bit value nearest those digits writes them again in 1PE9.2: 3 digits are far
  // fewer than a float holds.
  float value = 0.0f;
  std::from_chars(kept.data(), kept.data() + kept.size(), value);
  return value;
}
