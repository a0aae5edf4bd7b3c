// The records of a run: one vent's values, the temperatures, the clock, the rate unit and the
// title page.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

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

/// The temperatures the plume rise needs, as answered; asked when first needed and kept for the
/// whole run.
struct Temperatures {
  float TAIR = -1.0f;            // air temperature, degrees F; -1.0 until asked, once per run
  std::map<int, float> TSTACK;   // each vent's temperature, degrees F, by vent number, once asked
};

/// A date and time as the clock gives it.
struct Clock {
  int IDAY = 0;
  int IHOUR = 0;  // 0 to 23 as read; the report's stamps show it on a 12-hour clock (twelveHour)
  int IMIN = 0;
  int IMONTH = 0;
  int IYEAR = 0;  // all digits
};

/// The clock as the report stamps it: an hour past 12 less 12, so 0 to 12.
inline Clock twelveHour(Clock clock) {
  if (clock.IHOUR > 12) clock.IHOUR -= 12;
  return clock;
}

/// The problem title and the identification of the company and facility, as typed.
struct TitlePage {
  std::string TITLE;  // 78 characters
  std::string company, facility, address, contact, telephone;  // 48 characters each
};

/// The unit the release rates are typed in.
enum class ReleaseUnit { kPerYear, kPerSecond };

/// Seconds in a year as the rate conversion counts them.
inline constexpr float kSecondsPerYear = 3.15E7f;

/// A release rate typed in `unit` as the model takes it, in Ci/s.
inline float releaseRatePerSecond(float typed, ReleaseUnit unit) {
  return unit == ReleaseUnit::kPerYear ? typed / kSecondsPerYear : typed;
}
