// The wind of an assessment pass: the mean wind speed of the first level, or the wind rose of
// the second, as entered and as the model uses it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/directions.hpp"

/// The mean wind speed the first level takes when the user takes the default, m/s.
inline constexpr float kDefaultMeanWindSpeed = 2.0f;

/// Factors from the wind rose speed units to m/s, by IUNITS - 1: meters/s, miles/hr, knots.
inline constexpr std::array<float, 3> UFACT = {1.0f, 0.45f, 0.51f};

/// The pass's site values that the model reads.
struct Site {
  int METOPT = 0;         // 0 mean wind speed (first level), 1 wind rose (second level)
  float UBAR = -1.0f;     // mean wind speed, m/s
  float FTOWRD = 0.25f;   // part of the time the wind blows toward the receptor at the first level
};

/// The wind of a pass as the model uses it: the mean wind speed (METOPT 0), or the wind rose as
/// shares of the non-calm hours and speeds in m/s (METOPT 1).
struct PassWind {
  Site SITE;
  DirectionArray FREQ{};   // share of the non-calm hours with wind from DIRNAM(k)
  DirectionArray SPEED{};  // mean speed of the wind from DIRNAM(k), m/s
};

/// One 16-direction wind rose, as typed or read from its file.
struct WindRose {
  std::array<std::string, 4> WRID{std::string(48, ' '), std::string(48, ' '), std::string(48, ' '),
                                  std::string(48, ' ')};  // source, dates, location, distance
  float CALM = 0.0f;       // fraction of all hours that are calm
  DirectionArray FREQ{};   // fraction of all hours with wind from direction k
  DirectionArray SPEED{};  // mean speed from direction k, in the unit IUNITS
  int IUNITS = 1;          // 1 meters/second, 2 miles/hour, 3 knots
  std::string WRFILE = std::string(40, ' ');  // the file it was read from or saved to
  bool MODIFD = false;     // the review went into its correction dialogue
};

/// The wind the model takes from a reviewed wind rose: the speeds in m/s, the frequencies as
/// shares of the hours that are not calm.
PassWind passWindOf(const WindRose& rose);

/// What the meteorology step of a pass gives: the wind as the model uses it and, at the second
/// level, the wind rose as entered and reviewed.
struct Wind {
  PassWind model;
  std::optional<WindRose> rose{};
};

/// The 8-character speed unit label of IUNITS ("meters/s", "miles/hr", "knots   "), as the
/// speed prompt, the wind rose file, the report and the results use it; any other IUNITS means
/// knots.
std::string_view UNAME(int IUNITS);
