// Fuzzes the readers of the vents and receptors files, and the survey of what they accept. The
// first byte chooses the coordinates the options allow (latitude and longitude, UTM zone 13 north,
// UTM zone 33 south, a local grid); the rest up to the first NUL byte is the vents file, the rest
// after it the receptors file (without a NUL byte both are the same text).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "core/edit.hpp"
#include "core/input_error.hpp"
#include "source/coordinates.hpp"
#include "source/distance_file_layout.hpp"
#include "source/receptor_survey.hpp"

namespace {
// Surveys beyond this many vent-receptor pairs would only make the fuzzing slow.
constexpr std::size_t kMostPairs = 4096;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "coordinates: %s\n", what);
  std::abort();
}

DistanceOptions optionsFor(std::uint8_t choice) {
  DistanceOptions options{.utmZone = {}, .hemisphere = {}, .localGrid = false, .maxDistance = 60000.0, .outputDir = "out"};
  switch (choice % 4) {
    case 1:
      options.utmZone = "13";
      options.hemisphere = "north";
      break;
    case 2:
      options.utmZone = "33";
      options.hemisphere = "south";
      break;
    case 3:
      options.localGrid = true;
      break;
    default:
      break;
  }
  return options;
}

void checkRefusal(const InputError& error, std::string_view contents) {
  if (error.reason().empty()) fail("a refusal without a reason");
  if (error.line() > static_cast<std::size_t>(std::count(contents.begin(), contents.end(), '\n')) + 1) {
    fail("a refusal names a line past the file's end");
  }
}

template <typename Table, typename Read>
std::optional<Table> readOrRefuse(Read read, std::string_view contents, const char* file) {
  try {
    return read(contents, file);
  } catch (const InputError& error) {
    checkRefusal(error, contents);
    return std::nullopt;
  }
}

void checkVents(const VentTable& table) {
  if (table.vents.empty()) fail("a vents file with no vent accepted");
  std::set<int> seen;
  for (const VentLocation& vent : table.vents) {
    if (vent.vent < 1 || vent.vent > 999) fail("a vent number out of range accepted");
    if (!seen.insert(vent.vent).second) fail("a repeated vent accepted");
    if (table.form == CoordinateForm::kLatitudeLongitude &&
        (std::abs(vent.position.first) > 90.0 || std::abs(vent.position.second) > 180.0)) {
      fail("a latitude or longitude out of range accepted");
    }
  }
}

// True when the digits the distance file writes for `written` are not above `metres`. The 32-bit
// value nearest those digits may be (5.40 is 5.4000001 as a float): the digits are what counts.
// When the double nearest the digits is above `metres`, so are the digits; when it is `metres`
// itself, the two are closer than a double can tell.
bool writtenIsNotAbove(float written, double metres) {
  return std::strtod(edit::PE(written, 9, 2).c_str(), nullptr) <= metres;
}

void checkSurvey(const ReceptorSurvey& survey) {
  for (const VentSurvey& vent : survey.vents) {
    for (std::size_t i = 0; i < 16; ++i) {
      const DirectionDistance& direction = vent.directions[i];
      if (!(direction.distance > 0.01f) || direction.distance > 60000.0f) fail("a distance the file cannot hold");
      if (!direction.receptor) continue;
      const SightedReceptor& r = *direction.receptor;
      if (static_cast<std::size_t>(r.direction) != i + 1) fail("a receptor in another direction's place");
      if (!(r.bearing >= 0.0 && r.bearing < 360.0)) fail("a bearing out of range");
      if (!(r.distance >= 1.0)) fail("a receptor less than 1 m from its vent");
      if (!writtenIsNotAbove(direction.distance, r.distance)) fail("a distance rounded up");
    }
    const DistanceFileContents read = parseDistanceFile(surveyDistanceFileBytes(vent));
    const auto* distances = std::get_if<DirectionArray>(&read);
    if (!distances || *distances != vent.distances()) fail("a distance file that does not read back as written");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const DistanceOptions options = optionsFor(data[0]);
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t split = rest.find('\0');
  const std::string_view ventsText = rest.substr(0, split);
  const std::string_view receptorsText = split == std::string_view::npos ? rest : rest.substr(split + 1);
  const std::optional<VentTable> vents = readOrRefuse<VentTable>(readVents, ventsText, "V.csv");
  const std::optional<ReceptorTable> receptors = readOrRefuse<ReceptorTable>(readReceptors, receptorsText, "R.csv");
  if (vents) checkVents(*vents);
  if (!vents || !receptors || vents->vents.size() * receptors->receptors.size() > kMostPairs) return 0;
  try {
    checkSurvey(surveyTables(*vents, *receptors, options));
  } catch (const InputError& error) {
    if (error.reason().empty()) fail("a refusal without a reason");
  }
  return 0;
}
