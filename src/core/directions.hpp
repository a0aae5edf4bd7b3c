// The 16 wind directions and the order in which the user meets them.
#pragma once

#include <array>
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
