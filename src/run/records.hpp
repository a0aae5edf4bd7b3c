// The shared records of a run: plain data, one instance each, kept in the run context.
#pragma once

#include <array>

/// Current vent values and the run-wide options.
struct Site {
  float DIAM = -1.0f;     // inside diameter of the vent, m
  float FTOWRD = 0.25f;   // part of the time the wind blows toward the receptor
  float HGT = -1.0f;      // release height, m; 0 is a ground-level release
  int METOPT = 0;         // 0 mean wind speed (first level), 1 wind rose (second level)
  float UBAR = -1.0f;     // wind speed, m/s
  float VFLOW = -1.0f;    // volumetric flow rate, m3/s
  bool VERTMO = false;    // the release has vertical momentum
  float XDIST = -1.0f;    // distance from the vent to the receptor, m
  std::array<float, 16> DDIST{};  // receptor distance toward DWNNAM(k), m
};

/// Densities of the current vent, g/m3.
struct Dens {
  float RHOA = -1.0f;  // ambient air
  float RHOS = -1.0f;  // vent gas
};

/// The 20 unusual-input flags, numbered from 1 as the notes number them.
struct Unusl {
  std::array<int, 20> flags{};
  int& operator()(int k) { return flags.at(static_cast<std::size_t>(k - 1)); }
  int operator()(int k) const { return flags.at(static_cast<std::size_t>(k - 1)); }
};

/// Date and time of the start of the run, as every report stamp shows it.
struct Clock {
  int IDAY = 0;
  int IHOUR = 0;  // 12-hour clock: 0 to 12
  int IMIN = 0;
  int IMONTH = 0;
  int IYEAR = 0;  // all digits
};
