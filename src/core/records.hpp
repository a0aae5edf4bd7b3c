// The records of a run: one vent's values, the run-wide site values, the clock, the rate unit.
#pragma once

#include <array>
#include <cstdint>

/// One vent's values as its record in the scratch file holds them. A real of -1.0 has not been
/// entered or computed yet.
struct VentRecord {
  float DIAM = -1.0f;             // inside diameter of the vent, m
  float HGT = -1.0f;              // release height, m; 0 is a ground-level release
  float RHOA = -1.0f;             // density of the ambient air, g/m3
  float RHOS = -1.0f;             // density of the vent gas, g/m3
  float VFLOW = -1.0f;            // volumetric flow rate, m3/s
  float XDIST = -1.0f;            // distance from the vent to the receptor, m
  std::array<float, 16> DDIST{};  // receptor distance toward DWNNAM(k), m
  float Q = 0.0f;                 // release rate: as typed until the rate section, then Ci/s
  float CONC = 0.0f;              // concentration at the receptor at the first level, Ci/m3
  bool VERTMO = false;            // the release has vertical momentum

  /// The 100 bytes of the record: little-endian reals, VERTMO as 0xFF or 0.
  std::array<std::uint8_t, 100> bytes() const;
  static VentRecord fromBytes(const std::array<std::uint8_t, 100>& raw);
};

/// A 32-bit word as the records store it: 4 bytes, least significant first.
void putWord(std::uint8_t* at, std::uint32_t word);
std::uint32_t getWord(const std::uint8_t* at);

/// The run-wide site values.
struct Site {
  int METOPT = 0;         // 0 mean wind speed (first level), 1 wind rose (second level)
  float UBAR = -1.0f;     // mean wind speed, m/s
  float FTOWRD = 0.25f;   // part of the time the wind blows toward the receptor at the first level
};

/// Date and time of the start of the run, as every report stamp shows it.
struct Clock {
  int IDAY = 0;
  int IHOUR = 0;  // 12-hour clock: 0 to 12
  int IMIN = 0;
  int IMONTH = 0;
  int IYEAR = 0;  // all digits
};

/// The unit the release rates are typed in.
enum class ReleaseUnit { kPerYear, kPerSecond };
