// The 16 wind directions and the order in which the user meets them.
#pragma once

#include <array>
#include <cmath>
#include <string_view>

#include "core/text.hpp"

/// Directions the wind blows FROM, 3 characters each: index k (1-based) is wind from N, NNE, ...
inline constexpr std::string_view DIRNAM = "N  NNENE ENEE  ESESE SSES  SSWSW WSWW  WNWNW NNW";
/// Directions the same wind blows TOWARD: DWNNAM(k) is opposite DIRNAM(k).
inline constexpr std::string_view DWNNAM = "S  SSWSW WSWW  WNWNW NNWN  NNENE ENEE  ESESE SSE";

/// The order in which distances are asked, shown and reported: clockwise from the north.
inline constexpr std::array<int, 16> DORDER = {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};

/// Entry k (1 to 16) of a direction table: 3 characters with their trailing blanks.
inline std::string_view directionName(std::string_view table, int k) {
  return table.substr(static_cast<std::size_t>(3 * (k - 1)), 3);
}

/// The name without its trailing blanks.
inline std::string_view shortName(std::string_view name) { return withoutTrailingBlanks(name); }

/// 16 values by direction index; element k - 1 belongs to direction k.
using DirectionArray = std::array<float, 16>;

/// The 22.5-degree sector, 0 (N) to 15 (NNW) clockwise, of a direction `degrees` from true north
/// (0 to 360, 360 being N): floor((degrees + 11.25) / 22.5) mod 16, so that a boundary belongs to
/// the sector clockwise of it. For a wind, the sector of DIRNAM(sector + 1).
inline int sectorOf(double degrees) {
  int sector = static_cast<int>(std::floor((degrees + 11.25) / 22.5));
  // The sum and the quotient are rounded: a direction a hair below a boundary can come out on it.
  // The boundaries, 22.5 k - 11.25, are exact in binary, so a comparison with them settles it.
  if (degrees < 22.5 * sector - 11.25) {
    --sector;
  } else if (degrees >= 22.5 * (sector + 1) - 11.25) {
    ++sector;
  }
  return ((sector % 16) + 16) % 16;
}
