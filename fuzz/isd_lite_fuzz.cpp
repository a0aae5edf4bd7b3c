// Fuzzes the ISD-Lite reader and the wind rose made from what it reads.
#include "hourly_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  HourlyOptions o = hourly_fuzz::commonOptions(data[0], true);
  o.format = HourlyFormat::kIsdLite;
  const std::string_view contents(reinterpret_cast<const char*>(data) + 1, size - 1);
  return hourly_fuzz::run(hourly_fuzz::nameOf(data[0], "725650-03017-2024"), contents, o);
}
