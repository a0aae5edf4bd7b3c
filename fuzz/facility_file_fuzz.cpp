// Fuzz target: the facility file. Whatever a file holds, it is read or refused with the file, a
// line within it and a reason; and a facility that was read and that a run could have answered
// (no hourly observations, no coordinates) is written out by --facility-out as a file that reads
// back to the same facility, so that writing it again gives the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/input_error.hpp"
#include "run/facility_file.hpp"
#include "run/facility_out.hpp"

namespace {
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "PROBLEM: %s\n", what);
  std::abort();
}

void checkRefusal(const InputError& error, std::string_view contents, const char* file) {
  const auto lines = static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1;
  if (error.file() != file) fail("a refusal names another file");
  if (error.reason().empty()) fail("a refusal without a reason");
  if (error.line() > lines) fail("a refusal at a line past the end");
}

void checkRead(const Facility& facility) {
  if (facility.vents.empty()) fail("a facility without vents accepted");
  if (facility.report.empty()) fail("a facility without a report accepted");
  if (facility.secondLevel() != facility.windRose.has_value()) fail("a wind rose and the levels disagree");
  for (const FacilityVent& vent : facility.vents) {
    if (facility.firstLevel() && !vent.receptorDistance) fail("a first-level vent without its receptor accepted");
    if (vent.verticalMomentum.value_or(false) && !(vent.diameter && vent.flow)) fail("vertical momentum without a diameter and a flow");
  }
}

bool answerable(const Facility& facility) {
  if (facility.receptors) return false;
  if (facility.windRose && !facility.windRose->hourly.empty()) return false;
  return std::none_of(facility.vents.begin(), facility.vents.end(), [](const FacilityVent& vent) { return vent.position.has_value(); });
}

void checkWrittenBack(const Facility& facility) {
  const std::string written = facilityText(facility);
  Facility again;
  try {
    again = parseFacility(written, "out.toml");
  } catch (const InputError& error) {
    std::fprintf(stderr, "%s\n%s\n", error.what(), written.c_str());
    fail("a facility written out is refused when read back");
  }
  if (facilityText(again) != written) fail("a facility read back is written out differently");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  Facility facility;
  try {
    facility = parseFacility(contents, "f.toml");
  } catch (const InputError& error) {
    checkRefusal(error, contents, "f.toml");
    return 0;
  }
  checkRead(facility);
  if (answerable(facility)) checkWrittenBack(facility);
  return 0;
}
