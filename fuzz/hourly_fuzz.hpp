// What the three hourly observation fuzz targets share: options from the input's first byte, and
// the checks every outcome must pass: an accounting whose numbers add up and a wind rose file
// that the dialogue reads back within its limits, or a refusal of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <string_view>
#include <variant>

#include "meteo/hourly_wind_rose.hpp"
#include "meteo/wind_rose_file.hpp"

namespace hourly_fuzz {

[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "hourly wind rose: %s\n", what);
  std::abort();
}

/// The options the first byte of an input chooses: bit 0 raises rare sectors, bit 1 turns the
/// direction correction off, bit 2 writes harmonic means, bit 3 sets a period (when times are
/// read), bit 4 reads the rest as gzip.
inline HourlyOptions commonOptions(std::uint8_t choice, bool timed) {
  HourlyOptions o;
  o.raiseRareSectors = (choice & 1) != 0;
  o.directionCorrection = (choice & 2) == 0;
  o.speedMean = (choice & 4) != 0 ? SpeedMean::kHarmonic : SpeedMean::kArithmetic;
  if ((choice & 8) != 0 && timed) {
    setHourlyOption(o, "from", "2024-01-01");
    setHourlyOption(o, "to", "2024-06-30");
  }
  return o;
}

inline void checkAccounting(const HourlyAccounting& a) {
  const auto cls = [&](RecordClass c) { return a.classes[static_cast<std::size_t>(c)]; };
  if (std::accumulate(a.classes.begin(), a.classes.end(), std::int64_t{0}) != a.records) fail("classes do not add up");
  if (cls(RecordClass::kMissing) + cls(RecordClass::kCalm) + cls(RecordClass::kNoDirection) + cls(RecordClass::kUsed) !=
      a.hoursPresent) {
    fail("hours present do not add up");
  }
  if (cls(RecordClass::kCalm) + cls(RecordClass::kUsed) != a.usableHours) fail("usable hours do not add up");
  if (a.hoursPresent > a.periodHours) fail("more hours present than the period has");
  std::int64_t quarters = 0;
  std::int64_t usable = 0;
  for (const QuarterCompleteness& q : a.quarters) {
    quarters += q.hours;
    usable += q.usableHours;
  }
  if (a.dated && (quarters != a.periodHours || usable != a.usableHours)) fail("quarters do not add up");
  if (a.firstUnreadable.size() > 10) fail("more than 10 unreadable lines listed");
  // The table is made for whatever the accounting holds, for periods of up to ten years (a
  // longer one, two centuries of quarters at most, only costs time). The JSON is left to the
  // tests of its schema: under the sanitizers its library would take most of each run.
  if (a.quarters.size() <= 40 && accountingTable(a).empty()) fail("no accounting table");
}


inline void checkRose(const HourlyWindRose& made) {
  checkAccounting(made.accounting);
  if (!made.accounting.roseMade) fail("a rose without its accounting saying so");
  const std::string text = hourlyWindRoseFileText(made.rose);
  const WindRoseFileContents read = parseWindRoseFile(text);
  const auto* rose = std::get_if<WindRose>(&read);
  if (rose == nullptr) fail("the file written does not read back");
  float sum = rose->CALM;
  for (float f : rose->FREQ) sum += f;
  if (!(sum >= 0.99f && sum <= 1.01f)) fail("the file written fails the review's sum check");
  if (hourlyWindRoseFileText(*rose) != text) fail("the file written does not read back as written");
  if (rose->IUNITS != 1) fail("not meters/s");
}

/// Builds the rose of `contents` named `name` and checks the outcome.
inline int run(const std::string& name, std::string_view contents, const HourlyOptions& options) {
  try {
    const HourlyWindRose made = buildHourlyWindRose(std::vector<ObservationFile>{{name, contents}}, options);
    checkRose(made);
  } catch (const WindRoseRefused& e) {
    checkAccounting(e.accounting());
    if (e.accounting().roseMade) fail("a refused rose said to be made");
  } catch (const InputError&) {
  } catch (const ObservationFileError&) {
    fail("a file in memory could not be read");
  }
  return 0;
}

/// The name of the file: gzip when bit 4 of the first byte says so.
inline std::string nameOf(std::uint8_t choice, const std::string& plain) {
  return (choice & 16) != 0 ? plain + ".gz" : plain;
}

}  // namespace hourly_fuzz
