// The wind rose record and its keyboard entry and review.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "meteo/directions.hpp"
#include "run/run.hpp"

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

/// Takes a whole wind rose from the keyboard (every field but WRFILE and MODIFD).
void GETWRK(Run& run, WindRose& rose);
/// Asks the speed unit: 1, 2 or 3.
int GETUNITS(Run& run);
/// Asks the calm fraction with its prompt at row ROW.
float GETCALM(Run& run, int ROW);
/// Asks one frequency.
float GETFREQ(Run& run);
/// Asks one speed in the unit IUNITS.
float GETSPEED(Run& run, int IUNITS);
/// Shows the wind rose, checks its sum and lets the user correct it until accepted.
void CHECKWR(Run& run, WindRose& rose);

/// The 8-character speed unit label of IUNITS ("meters/s", "miles/hr", "knots   "), as the
/// speed prompt, the wind rose file and the report use it; any other IUNITS means knots.
std::string_view UNAME(int IUNITS);
/// The review screen's variant of the label: " knots  " for knots, with a leading blank.
std::string_view reviewUnitLabel(int IUNITS);
