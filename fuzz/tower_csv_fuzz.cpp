// Fuzzes the tower CSV reader and the wind rose made from what it reads: columns time, dir and
// speed (knots); bit 5 of the first byte reads no time column, bit 6 local time at UTC-7, bit 7
// takes "-999" as missing too.
#include "hourly_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool timed = (data[0] & 32) == 0;
  HourlyOptions o = hourly_fuzz::commonOptions(data[0], timed);
  o.format = HourlyFormat::kCsv;
  o.directionColumn = "dir";
  o.speedColumn = "speed";
  o.speedUnit = SpeedUnit::kKnots;
  if (timed) o.timeColumn = "time";
  if (timed && (data[0] & 64) != 0) o.utcOffsetMinutes = -7 * 60;
  if ((data[0] & 128) != 0) o.missing.push_back("-999");
  const std::string_view contents(reinterpret_cast<const char*>(data) + 1, size - 1);
  return hourly_fuzz::run(hourly_fuzz::nameOf(data[0], "tower.csv"), contents, o);
}
