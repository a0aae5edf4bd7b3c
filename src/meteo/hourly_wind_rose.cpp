/*
 * Builds a 16-sector wind rose from hourly observation files. buildHourlyWindRose checks the
 * options and reads each file through readObservations into a Collector. The Collector keeps the
 * readable observations inside the period and counts out-of-period and unreadable records into the
 * shared HourlyAccounting, while agreeOnFile holds every file to the first file's format and to
 * one station. After reading, these steps run in order: settle the period and its calendar
 * quarters, choose and class one observation per hour, compute sector shares and mean speeds with
 * the optional 10-degree correction, and raise too-rare sectors or refuse. The rounded numbers and
 * identification lines are then written into the WindRose. A refusal throws WindRoseRefused
 * carrying the accounting gathered so far.
 */
#include "meteo/hourly_wind_rose.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/edit.hpp"
#include "core/directions.hpp"
#include "core/text.hpp"
#include "meteo/wind_rose_file.hpp"

namespace {

// Every unreadable record is counted, but only the first 10 are listed with their file and line.
constexpr std::size_t kListedUnreadable = 10;
constexpr std::size_t kIdentificationLength = 48;

// Rounds toward negative infinity. floorDiv(-1, 24) is -1, where -1 / 24 gives 0, so hour -1
// (23:00 the day before the epoch) falls on day -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

std::size_t index(RecordClass c) { return static_cast<std::size_t>(c); }

// An observation as it waits for the choice of one per hour.
struct Candidate {
  Observation obs;
  // A lower place wins when two files hold the same hour.
  std::uint32_t file = 0;      // the file's place on the command line
  // Counts across all files and is the last tie-break in usedBefore.
  std::uint32_t sequence = 0;  // the order read, over all files
};

// Of two observations of one hour, whether `a` is the one used: the file named first, then the
// one nearest the top of the hour, then the earlier, then the one read first.
bool usedBefore(const Candidate& a, const Candidate& b) {
  // Offsets 300 and -900 in one file: 300 is nearer the top and wins. Offsets -600 and 600: the
  // distances tie, so -600, the earlier one, wins.
  if (a.file != b.file) return a.file < b.file;
  const std::int32_t da = std::abs(a.obs.offset);
  const std::int32_t db = std::abs(b.obs.offset);
  if (da != db) return da < db;
  if (a.obs.offset != b.obs.offset) return a.obs.offset < b.obs.offset;
  return a.sequence < b.sequence;
}

// Keeps every readable observation of the period, compactly, and counts the rest.
class Collector : public ObservationSink {
 public:
  // first and last are the period's first and last hours since the epoch; an empty one leaves that
  // end open.
  Collector(HourlyAccounting& a, std::optional<std::int64_t> first, std::optional<std::int64_t> last)
      : a_(a), first_(first), last_(last) {}

  // Has to be called before each file is read. rowBase is the number of records in the files
  // before, so rows without times keep counting across files: after a first file of 100 records,
  // the second file's row 0 becomes hour 100.
  void startFile(std::uint32_t file, std::int64_t rowBase) {
    file_ = file;
    rowBase_ = rowBase;
  }
  // Only set after the first file is read; while that file is read rowBase_ is 0, so adding it or
  // not makes no difference.
  void timed(bool dated) { dated_ = dated; }

  void observation(const Observation& obs, std::size_t) override {
    Candidate c{obs, file_, sequence_++};
    if (!dated_) c.obs.hour += rowBase_;
    // A record outside the period is counted and dropped, so it never competes for its hour.
    if ((first_ && c.obs.hour < *first_) || (last_ && c.obs.hour > *last_)) {
      ++a_.classes[index(RecordClass::kOutsidePeriod)];
      return;
    }
    // sorted turns false once an hour lower than the last kept one arrives; only then does
    // chooseAndCount need to sort.
    if (!candidates.empty() && c.obs.hour < candidates.back().obs.hour) sorted = false;
    lowest = std::min(lowest.value_or(c.obs.hour), c.obs.hour);
    highest = std::max(highest.value_or(c.obs.hour), c.obs.hour);
    candidates.push_back(c);
  }

  void unreadable(std::size_t line) override {
    ++a_.classes[index(RecordClass::kUnreadable)];
    if (a_.firstUnreadable.size() < kListedUnreadable) a_.firstUnreadable.push_back({a_.files[file_], line});
  }

  // These fields are public because settlePeriod and chooseAndCount read them directly.
  std::vector<Candidate> candidates;
  bool sorted = true;
  std::optional<std::int64_t> lowest;
  std::optional<std::int64_t> highest;

 private:
  HourlyAccounting& a_;
  std::optional<std::int64_t> first_;
  std::optional<std::int64_t> last_;
  std::uint32_t file_ = 0;
  std::uint32_t sequence_ = 0;
  std::int64_t rowBase_ = 0;
  bool dated_ = true;
};

std::string joinedNames(const std::vector<std::string>& files) {
  std::string names;
  // For example, "a.gz, b.gz"; this joined text is what names the files in a refusal.
  for (const std::string& f : files) names += (names.empty() ? "" : ", ") + f;
  return names;
}

std::string_view baseName(std::string_view name) {
  // Only '/' counts as a separator.
  const std::size_t slash = name.find_last_of('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// One format and one station for all the files.
void agreeOnFile(HourlyAccounting& a, const ObservationFileFacts& facts, std::size_t file) {
  const std::string& name = a.files[file];
  if (file == 0) {
    a.format = facts.format;
    a.dated = facts.timed;
  } else if (facts.format != a.format) {
    throw InputError(name, 0, "is " + std::string(formatTitle(facts.format)) + ", but " + a.files[0] + " is " +
                                  std::string(formatTitle(a.format)) + ": the files must be of one format");
  }
  // A file that names no station goes with any station. The first station named is checked against
  // --station, and each later one against that first. The names come from file content, so control
  // bytes are removed before they reach a message.
  if (facts.station.empty()) return;
  if (a.station.empty()) {
    if (!a.options.station.empty() && facts.station != a.options.station) {
      throw InputError(name, 0, "is of station " + withoutControlBytes(facts.station) + ", not " +
                                    withoutControlBytes(a.options.station) + " as --station says");
    }
    a.station = facts.station;
  } else if (facts.station != a.station) {
    throw InputError(name, 0, "is of station " + withoutControlBytes(facts.station) + ", but the files before it are of " +
                                  withoutControlBytes(a.station) + ": the observations must be of one station");
  }
}

// The period's hours from the options, or from 00:00 of the first record's day to 23:00 of the
// last record's day; rows without times are each an hour.
void settlePeriod(HourlyAccounting& a, const Collector& c, std::int64_t rows) {
  // Without times, the period is rows 0 to rows - 1, where rows counts every record, unreadable
  // ones too.
  if (!a.dated) {
    a.periodFirstHour = 0;
    a.periodLastHour = rows - 1;
  } else {
    const auto& o = a.options;
    if (o.from) {
      a.periodFirstHour = std::int64_t{o.from->time_since_epoch().count()} * 24;
    } else if (c.lowest) {
      // Starts the period at the start of the lowest hour's day: a lowest hour of 100 gives
      // floorDiv(100, 24) = 4, so hour 96.
      a.periodFirstHour = floorDiv(*c.lowest, 24) * 24;
    }
    if (o.to) {
      a.periodLastHour = std::int64_t{o.to->time_since_epoch().count()} * 24 + 23;
    } else if (c.highest) {
      a.periodLastHour = floorDiv(*c.highest, 24) * 24 + 23;
    } else {
      // With neither --to nor a kept record, the last hour is one before the first, which makes a
      // period of 0 hours.
      a.periodLastHour = a.periodFirstHour - 1;
    }
  }
  a.periodHours = std::max<std::int64_t>(0, a.periodLastHour - a.periodFirstHour + 1);
}

// The calendar quarters the period touches, with the period's hours in each.
void settleQuarters(HourlyAccounting& a) {
  // Without times or hours there are no quarters, and chooseAndCount then has no quarter to count
  // into.
  if (!a.dated || a.periodHours == 0) return;
  using namespace date;
  const year_month_day start{sys_days{days{static_cast<int>(floorDiv(a.periodFirstHour, 24))}}};
  // Finds the quarter's first month: May (5) gives (5 - 1) / 3 * 3 + 1 = 4, which is April.
  year_month quarter{start.year(), month{(static_cast<unsigned>(start.month()) - 1) / 3 * 3 + 1}};
  for (;;) {
    const std::int64_t begins = std::int64_t{sys_days{quarter / 1}.time_since_epoch().count()} * 24;
    const year_month next = quarter + months{3};
    const std::int64_t ends = std::int64_t{sys_days{next / 1}.time_since_epoch().count()} * 24;
    if (begins > a.periodLastHour) break;
    QuarterCompleteness q;
    q.year = static_cast<int>(quarter.year());
    q.quarter = static_cast<int>((static_cast<unsigned>(quarter.month()) - 1) / 3 + 1);
    // Clips each quarter to the period. A period from 2024-02-15 00:00 to 2024-04-10 23:00 gives
    // Q1 (15 + 31) * 24 = 1104 hours and Q2 10 * 24 = 240 hours.
    q.hours = std::min(ends - 1, a.periodLastHour) - std::max(begins, a.periodFirstHour) + 1;
    a.quarters.push_back(q);
    quarter = next;
  }
}

// Sums of one sector's used hours.
struct SectorSums {
  // Feeds the arithmetic mean.
  double speeds = 0.0;
  // Sums 1 / speed, which feeds the harmonic mean.
  double inverses = 0.0;
};

// Whether a direction from 0 to 360 is a multiple of 10: its tenth a whole number.
bool isTensOfDegrees(double direction) {
  const double tenths = direction / 10.0;
  // The cast truncates, so equality holds only when the tenth is whole: 360 gives 36 and passes,
  // while 355 gives 35.5 and fails.
  return tenths == static_cast<double>(static_cast<int>(tenths));
}

// Chooses one observation per hour, classes it, and adds it up.
void chooseAndCount(HourlyAccounting& a, Collector& c, std::array<SectorSums, 16>& sums, bool& allTens) {
  std::vector<Candidate>& all = c.candidates;
  if (!c.sorted) {
    // Sorting is stable, and ties within an hour are settled by usedBefore in any case.
    std::stable_sort(all.begin(), all.end(), [](const Candidate& x, const Candidate& y) { return x.obs.hour < y.obs.hour; });
  }
  std::size_t quarter = 0;
  std::int64_t quarterEnds = a.periodFirstHour;
  std::vector<std::int64_t> quarterEnd;
  // quarterEnd[q] is the first hour after quarter q, made as a running sum from the period's first
  // hour.
  for (const QuarterCompleteness& q : a.quarters) quarterEnd.push_back(quarterEnds += q.hours);
  allTens = true;
  for (std::size_t i = 0; i < all.size();) {
    std::size_t chosen = i;
    std::size_t j = i + 1;
    // Walks the run of equal hours and keeps the candidate usedBefore prefers. Three observations
    // at one hour count 1 hour present and 2 kAnotherObservation.
    for (; j < all.size() && all[j].obs.hour == all[i].obs.hour; ++j) {
      if (usedBefore(all[j], all[chosen])) chosen = j;
    }
    a.classes[index(RecordClass::kAnotherObservation)] += static_cast<std::int64_t>(j - i - 1);
    ++a.hoursPresent;
    i = j;
    const Observation& obs = all[chosen].obs;
    // Only the chosen observation is classed. kMissing and kNoDirection hours are present but not
    // usable.
    const RecordClass cls = classifyObservation(obs, a.options.calmBelow);
    ++a.classes[index(cls)];
    if (cls != RecordClass::kCalm && cls != RecordClass::kUsed) continue;
    ++a.usableHours;
    if (!a.firstUsableHour) a.firstUsableHour = obs.hour;
    a.lastUsableHour = obs.hour;
    while (quarter < quarterEnd.size() && obs.hour >= quarterEnd[quarter]) ++quarter;
    if (quarter < a.quarters.size()) ++a.quarters[quarter].usableHours;
    if (cls != RecordClass::kUsed) continue;
    const auto k = static_cast<std::size_t>(sectorOf(obs.direction));
    ++a.sectors[k].hours;
    sums[k].speeds += obs.speed;
    sums[k].inverses += 1.0 / obs.speed;
    // Only used hours decide whether every direction was a multiple of 10.
    allTens = allTens && isTensOfDegrees(obs.direction);
  }
}

// Shares and means from the counts, with the 10-degree correction where it applies.
void shareOut(HourlyAccounting& a, const std::array<SectorSums, 16>& sums, bool allTens) {
  const std::int64_t calm = a.classes[index(RecordClass::kCalm)];
  const std::int64_t used = a.classes[index(RecordClass::kUsed)];
  a.correction = !a.options.directionCorrection ? DirectionCorrection::kSwitchedOff
                 : allTens                     ? DirectionCorrection::kApplied
                                               : DirectionCorrection::kNotTensOfDegrees;
  // Only calm and used hours are counted here, so missing and directionless hours change neither
  // share.
  a.calmShare = calm + used > 0 ? static_cast<double>(calm) / static_cast<double>(calm + used) : 0.0;
  double corrected = 0.0;
  for (std::size_t k = 0; k < 16; ++k) {
    SectorAccount& s = a.sectors[k];
    // There are 36 ten-degree directions over 16 sectors, which is 2.25 each on average. A
    // sector's hours are scaled to that average: 30 hours in a sector holding 3 directions become
    // 22.5.
    const double factor = a.correction == DirectionCorrection::kApplied ? 2.25 / tensOfDegreesBySector()[k] : 1.0;
    s.correctedHours = static_cast<double>(s.hours) * factor;
    corrected += s.correctedHours;
    if (s.hours > 0) {
      s.arithmeticMean = sums[k].speeds / static_cast<double>(s.hours);
      // A sector's means are set only when it has used hours, so 1 / speed sums are never divided
      // by zero hours.
      s.harmonicMean = static_cast<double>(s.hours) / sums[k].inverses;
    }
  }
  for (SectorAccount& s : a.sectors) {
    // The sector shares add up to 1 - calmShare. frequency starts equal to share, and
    // raiseRareSectors may change it.
    s.share = corrected > 0.0 ? (1.0 - a.calmShare) * s.correctedHours / corrected : 0.0;
    s.frequency = s.share;
  }
}

std::string shareText(double share) {
  char text[32];
  // Three significant digits, for example 0.00943.
  std::snprintf(text, sizeof text, "%.3g", share);
  return text;
}

std::string sectorList(const HourlyAccounting& a, const std::array<bool, 16>& which) {
  std::string list;
  for (std::size_t k = 0; k < 16; ++k) {
    if (!which[k]) continue;
    const SectorAccount& s = a.sectors[k];
    // Sector k is passed as k + 1 because directionName is given a 1-based index.
    list += (list.empty() ? "" : ", ") + std::string(shortName(directionName(DIRNAM, static_cast<int>(k) + 1))) + " (" +
            withThousands(s.hours) + (s.hours == 1 ? " hour" : " hours") + ", share " + shareText(s.share) + ")";
  }
  return list;
}

[[noreturn]] void refuse(const HourlyAccounting& a, const std::string& reason) {
  throw WindRoseRefused(joinedNames(a.files), reason, a);
}

// Raises every sector the file cannot hold to 0.0101, taking the share from the other sectors
// in proportion, until no sector is too rare; or refuses.
void raiseRareSectors(HourlyAccounting& a) {
  std::array<bool, 16> rare{};
  for (std::size_t k = 0; k < 16; ++k) rare[k] = tooRareForFile(a.sectors[k].share);
  if (std::none_of(rare.begin(), rare.end(), [](bool r) { return r; })) return;
  if (!a.options.raiseRareSectors) {
    refuse(a, "the wind rose file cannot hold a frequency written as 1.00E-02 or less, and these sectors' would be: " +
                  sectorList(a, rare) +
                  "; --raise-rare-sectors raises each to 0.0101, taking the share from the other sectors in proportion");
  }
  // Raised sectors are set to kRaisedFrequency and the rest are scaled to share what is left.
  // Scaling down can push another sector under the limit, so the loop adds it to the raised ones
  // and runs again. With a calm share of 0.2 and one rare sector, left is 0.8 - 0.0101 = 0.7899,
  // spread over the others in proportion.
  for (bool changed = true; changed;) {
    std::size_t raised = 0;
    double others = 0.0;
    for (std::size_t k = 0; k < 16; ++k) {
      if (rare[k]) {
        ++raised;
      } else {
        others += a.sectors[k].share;
      }
    }
    const double left = (1.0 - a.calmShare) - static_cast<double>(raised) * kRaisedFrequency;
    // Refuses when all 16 would be raised, when nothing is left after raising, or when the other
    // sectors hold no share to scale.
    if (raised == 16 || !(left > 0.0) || !(others > 0.0)) {
      refuse(a, "the sectors " + sectorList(a, rare) + " cannot be raised to 0.0101: with a calm share of " +
                    shareText(a.calmShare) + " the other sectors do not hold enough share to give");
    }
    changed = false;
    for (std::size_t k = 0; k < 16; ++k) {
      SectorAccount& s = a.sectors[k];
      s.raised = rare[k];
      s.frequency = rare[k] ? kRaisedFrequency : s.share * left / others;
      if (!rare[k] && tooRareForFile(s.frequency)) changed = rare[k] = true;
    }
  }
  a.warnings.push_back("raised to 0.0101 (--raise-rare-sectors): " + sectorList(a, rare));
}

// The mean each sector's file line gets; a raised sector without a used hour gets the lowest.
void chooseSpeeds(HourlyAccounting& a) {
  const bool harmonic = a.options.speedMean == SpeedMean::kHarmonic;
  std::optional<double> lowest;
  for (SectorAccount& s : a.sectors) {
    if (s.hours == 0) continue;
    // Only sectors with used hours are read here. buildHourlyWindRose has already refused a rose
    // without a used hour, so lowest is set before the second loop.
    s.speed = harmonic ? *s.harmonicMean : *s.arithmeticMean;
    lowest = std::min(lowest.value_or(s.speed), s.speed);
  }
  for (SectorAccount& s : a.sectors) {
    if (s.hours == 0) s.speed = lowest.value_or(0.0);
  }
}

void writeNumbers(HourlyAccounting& a, WindRose& rose) {
  // The calm share is written to 2 significant digits, and frequencies and speeds to 3, as floats.
  // writtenSum adds up the written values, so it shows the rounding.
  a.writtenCalm = static_cast<float>(roundedSignificant(a.calmShare, 2));
  rose.CALM = a.writtenCalm;
  float sum = rose.CALM;
  for (std::size_t k = 0; k < 16; ++k) {
    SectorAccount& s = a.sectors[k];
    s.writtenFrequency = static_cast<float>(roundedSignificant(s.frequency, 3));
    s.writtenSpeed = static_cast<float>(roundedSignificant(s.speed, 3));
    rose.FREQ[k] = s.writtenFrequency;
    rose.SPEED[k] = s.writtenSpeed;
    sum += rose.FREQ[k];
  }
  a.writtenSum = sum;
  rose.IUNITS = 1;
}

// Text for one identification line: no control bytes, at most 48 bytes without cutting a UTF-8
// character in two, padded with blanks.
std::string identificationLine(std::string_view text) {
  std::string line = withoutControlBytes(text);
  if (line.size() > kIdentificationLength) {
    std::size_t cut = kIdentificationLength;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  return edit::pad(line, kIdentificationLength);
}

void identify(HourlyAccounting& a, WindRose& rose) {
  const HourlyOptions& o = a.options;
  // The default first line is the format's title, then the station or, when there is none, the
  // base names of the files.
  std::string source = std::string(formatTitle(a.format)) + " ";
  if (!a.station.empty()) {
    source += a.station;
  } else {
    for (std::size_t i = 0; i < a.files.size(); ++i) source += (i == 0 ? "" : ", ") + std::string(baseName(a.files[i]));
  }
  std::string dates;
  if (a.firstUsableHour) {
    // The dates are the first and last usable hours. " UTC" is added only when the rows have
    // times.
    dates = hourText(a, *a.firstUsableHour) + " to " + hourText(a, *a.lastUsableHour) + (a.dated ? " UTC" : "");
  }
  // The location comes from --location; otherwise from the agreed station, or from --station when
  // no file named one.
  const std::string location = o.location.value_or(a.station.empty() ? o.station : a.station);
  const std::array<std::string, 4> texts = {o.source.value_or(source), dates, location, o.distance.value_or("")};
  for (std::size_t i = 0; i < 4; ++i) {
    a.identification[i] = identificationLine(texts[i]);
    rose.WRID[i] = a.identification[i];
  }
}

void warnOfCompleteness(HourlyAccounting& a) {
  if (!a.dated) {
    a.warnings.push_back("the rows have no times: completeness by quarter cannot be checked");
    return;
  }
  for (const QuarterCompleteness& q : a.quarters) {
    // A quarter gets a warning only when its usable share falls below kQuarterCompleteness.
    if (usableShare(q) >= kQuarterCompleteness) continue;
    char text[160];
    std::snprintf(text, sizeof text, "%d Q%d: %s of %s hours usable (%.1f %%), below the 90 %% asked of regulatory data",
                  q.year, q.quarter, withThousands(q.usableHours).c_str(), withThousands(q.hours).c_str(),
                  100.0 * usableShare(q));
    a.warnings.push_back(text);
  }
}

}  // namespace

RecordClass classifyObservation(const Observation& obs, double calmBelow) {
  // The order matters. A missing speed comes first, and calm is tested before direction, so a calm
  // hour without a direction still counts as calm. With calmBelow 0.5, speed 0.4 is calm but speed
  // 0.5 with a NaN direction is kNoDirection.
  if (std::isnan(obs.speed)) return RecordClass::kMissing;
  if (obs.speed < calmBelow) return RecordClass::kCalm;
  if (std::isnan(obs.direction)) return RecordClass::kNoDirection;
  return RecordClass::kUsed;
}

const std::array<int, 16>& tensOfDegreesBySector() {
  static const std::array<int, 16> counts = [] {
    std::array<int, 16> n{};
    // Takes 10 to 360, so 360 stands for north and 0 is not counted twice. The counts add up to 36
    // and are made once.
    for (int d = 10; d <= 360; d += 10) ++n[static_cast<std::size_t>(sectorOf(d))];
    return n;
  }();
  return counts;
}

double roundedSignificant(double value, int digits) {
  if (value == 0.0 || !std::isfinite(value)) return value;
  char text[64];
  // Rounds through the printed text: 0.123456 with 3 digits prints "1.23e-01" and reads back as
  // 0.123. Zero and non-finite values skip this and come back unchanged.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  return std::strtod(text, nullptr);
}

bool tooRareForFile(double frequency) {
  // As the file's reader compares it: the written value, in 32 bits, above 0.01.
  return !(static_cast<float>(roundedSignificant(frequency, 3)) > 0.01f);
}

HourlyWindRose buildHourlyWindRose(const std::vector<ObservationFile>& files, const HourlyOptions& options) {
  // Options that do not go together throw std::invalid_argument, unlike the InputError a file's
  // content gets.
  if (const std::string wrong = checkHourlyOptions(options); !wrong.empty()) throw std::invalid_argument(wrong);
  HourlyWindRose made;
  HourlyAccounting& a = made.accounting;
  a.options = options;
  for (const ObservationFile& f : files) a.files.push_back(f.name);
  std::optional<std::int64_t> first;
  std::optional<std::int64_t> last;
  if (options.from) first = std::int64_t{options.from->time_since_epoch().count()} * 24;
  if (options.to) last = std::int64_t{options.to->time_since_epoch().count()} * 24 + 23;
  Collector collector(a, first, last);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // a.records is taken before this file's records are added, so it is the row base for the
    // file's untimed rows.
    collector.startFile(static_cast<std::uint32_t>(i), a.records);
    const ObservationFileFacts facts = readObservations(files[i], options, collector);
    // Only the first file's answer is used; agreeOnFile requires the later files to be of the same
    // format.
    if (i == 0) collector.timed(facts.timed);
    agreeOnFile(a, facts, i);
    a.records += static_cast<std::int64_t>(facts.records);
  }
  if (a.station.empty()) a.station = options.station;
  settlePeriod(a, collector, a.records);
  settleQuarters(a);
  std::array<SectorSums, 16> sums{};
  bool allTens = true;
  chooseAndCount(a, collector, sums, allTens);
  // Releases the candidates' memory once every hour is counted.
  collector.candidates = {};
  shareOut(a, sums, allTens);
  // The completeness warnings are made before the refusals, so a refused rose still carries them.
  warnOfCompleteness(a);
  if (a.usableHours == 0) refuse(a, "no calm or used hour in the period: there is nothing to make a wind rose of");
  if (a.classes[index(RecordClass::kUsed)] == 0) {
    refuse(a, "every usable hour is calm: a wind rose needs hours with the wind from a direction");
  }
  // This runs after the refusals, since a rose without usable or used hours would have no shares
  // to raise. writeNumbers has to come after it because raising changes the frequencies.
  raiseRareSectors(a);
  chooseSpeeds(a);
  writeNumbers(a, made.rose);
  identify(a, made.rose);
  // This is set only here, after every step has passed.
  a.roseMade = true;
  return made;
}

HourlyWindRose buildHourlyWindRose(const std::vector<std::string>& files, const HourlyOptions& options) {
  std::vector<ObservationFile> named;
  // With no bytes given, each file is opened by its name.
  for (const std::string& name : files) named.push_back({name, std::nullopt});
  return buildHourlyWindRose(named, options);
}

std::string hourlyWindRoseFileText(const WindRose& rose) {
  return windRoseFileText(rose, "WIND ROSE FILE CREATED FROM HOURLY DATA.");
}
