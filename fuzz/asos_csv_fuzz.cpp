// Fuzzes the ASOS CSV reader (and the telling of formats apart) and the wind rose made from what
// it reads.
#include "hourly_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Bit 5: the format is told from the content rather than forced.
  HourlyOptions o = hourly_fuzz::commonOptions(data[0], true);
  o.format = (data[0] & 32) != 0 ? HourlyFormat::kDetect : HourlyFormat::kAsosCsv;
  const std::string_view contents(reinterpret_cast<const char*>(data) + 1, size - 1);
  return hourly_fuzz::run(hourly_fuzz::nameOf(data[0], "asos.csv"), contents, o);
}
