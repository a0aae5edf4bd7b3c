// A wind rose made from hourly observations: the record classes, one observation per hour, the
// period and its completeness, the 16 sectors, the 10-degree correction, the frequencies and
// mean speeds, the sectors too rare for the file, and the numbers as the file writes them.
#pragma once

#include "core/directions.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/input_error.hpp"
#include "meteo/hourly_accounting.hpp"
#include "meteo/hourly_observations.hpp"
#include "meteo/hourly_options.hpp"
#include "core/wind.hpp"

/// The wind rose made and what was done to make it.
struct HourlyWindRose {
  WindRose rose;                // meters/s, its four identification lines filled
  HourlyAccounting accounting;
};

/// The data gave no wind rose the program can read (status 65); the accounting says how far it
/// got (with roseMade false), so that it can still be shown.
class WindRoseRefused : public InputError {
 public:
  WindRoseRefused(const std::string& file, const std::string& reason, HourlyAccounting accounting)
      : InputError(file, 0, reason), accounting_(std::make_shared<const HourlyAccounting>(std::move(accounting))) {}
  const HourlyAccounting& accounting() const { return *accounting_; }

 private:
  std::shared_ptr<const HourlyAccounting> accounting_;
};

/// Reads the observation files, in the order named, and makes their wind rose.
///
/// Throws ObservationFileError when a file cannot be opened or read (a wrong command line,
/// status 64); InputError when what a file holds is refused (status 65: a file in none of the
/// formats, a header without the columns needed, more than one station, damaged compressed
/// data); WindRoseRefused, an InputError, when the data as a whole gives no wind rose (status 65:
/// no calm or used hour, no used hour, sectors too rare for the file without
/// --raise-rare-sectors, or too little share left to raise them). Options that
/// checkHourlyOptions refuses throw std::invalid_argument.
HourlyWindRose buildHourlyWindRose(const std::vector<ObservationFile>& files, const HourlyOptions& options);
/// The same for files named on the command line.
HourlyWindRose buildHourlyWindRose(const std::vector<std::string>& files, const HourlyOptions& options);

/// The exact bytes of the wind rose file: the layout the dialogue writes, its first line
/// "WIND ROSE FILE CREATED FROM HOURLY DATA.".
std::string hourlyWindRoseFileText(const WindRose& rose);

// ---- The steps, each on its own for the tests ----

/// The class of an hour's chosen observation: kMissing, kCalm, kNoDirection or kUsed.
RecordClass classifyObservation(const Observation& obs, double calmBelow);


/// How many of the 36 directions 10, 20, ... 360 fall in each sector (3 in N, E, S and W, 2 in
/// each other).
const std::array<int, 16>& tensOfDegreesBySector();

/// The value rounded to nearest with `digits` significant digits, as the file writes it.
double roundedSignificant(double value, int digits);

/// True when the file cannot hold this frequency as written: 1.00E-02 or less.
bool tooRareForFile(double frequency);

/// The frequency a rare sector is raised to.
inline constexpr double kRaisedFrequency = 0.0101;
