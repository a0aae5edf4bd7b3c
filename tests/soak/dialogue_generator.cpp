#include "soak/dialogue_generator.hpp"

#include <sys/stat.h>  // for mkfifo

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include "meteo/meteorology.hpp"
#include "meteo/wind_rose.hpp"
#include "source/temperatures.hpp"
#include "soak/whole_run_checks.hpp"
#include "source/distances.hpp"
#include "source/site.hpp"
#include "source/vents.hpp"

namespace soak {
namespace {

using Rng = std::mt19937_64;

// ---------------------------------------------------------------------------------------------
// The data files of the World, in a few variants each.

const char* const kFrom[16] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                               "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
const char* const kToward[16] = {"S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW",
                                 "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE"};

// The calm value and each frequency of every good wind rose file: they add up to 0.9992.
constexpr float kFileCalm = 0.1f;
constexpr float kFileFrequency = 0.0562f;

std::string joined(const std::vector<std::string>& lines, const std::string& eol) {
  std::string text;
  for (const std::string& line : lines) text += line + eol;
  return text;
}

std::vector<std::string> roseLines(unsigned variant) {
  static const char* const kUnits[] = {" meters/s", " miles/hr", " knots   "};
  std::vector<std::string> lines = {" WIND ROSE FILE CREATED FROM KEYBOARD.", " Soak station", " 2020 to 2024",
                                    " Mine site", " 3 km", kUnits[variant % 3], " 0.10E+00",
                                    " DIR-FROM  FREQUENCY   SPEED       "};
  for (int k = 0; k < 16; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, (variant & 4) ? "'%s', 5.62E-02, %.2f" : "'%-3s'     5.62E-02   %.2E",
                  kFrom[k], 1.5 + 0.25 * k);
    lines.emplace_back(line);
  }
  return lines;
}

std::string goodRose(unsigned variant) { return joined(roseLines(variant), (variant & 8) ? "\n" : "\r\n"); }

// Each of these stops the run when read as a wind rose file.
std::string badRose(unsigned variant) {
  std::vector<std::string> lines = roseLines(0);
  switch (variant % 8) {
    case 0: lines[6] = " 1.5"; break;                         // calm not below 1
    case 1: lines[6] = " calm"; break;                        // calm not a number
    case 2: lines[12] = "E   5.62E-02   2.0"; break;          // name not between apostrophes
    case 3: lines[16] = "'S  '     0.01   2.0"; break;        // frequency too low
    case 4: lines.resize(12); break;                          // the file ends early
    case 5: lines[23] = "'NNW'     5.62E-02   Y"; break;       // speed not a number
    case 6: return "";                                        // empty
    default: return std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16);  // not text at all
  }
  return joined(lines, "\r\n");
}

std::vector<std::string> distanceLines(unsigned variant) {
  std::vector<std::string> lines = {" STACK DISTANCES FILE CREATED FROM KEYBOARD.", " DIR  DISTANCE"};
  for (int k = 0; k < 16; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, (variant & 1) ? "'%s',%.0f" : "'%-3s' %.2E", kToward[k], 800.0 + 150.0 * k);
    lines.emplace_back(line);
  }
  return lines;
}

std::string goodDistances(unsigned variant) {
  return joined(distanceLines(variant), (variant & 2) ? "\n" : "\r\n");
}

// Each of these stops the run when read as a distance file.
std::string badDistances(unsigned variant) {
  std::vector<std::string> lines = distanceLines(0);
  switch (variant % 6) {
    case 0: lines[6] = "'W  ' Y"; break;       // not a number
    case 1: lines[9] = "'NNW' 0.01"; break;    // too near
    case 2: lines.resize(10); break;           // the file ends early
    case 3: lines[2] = "'N  ' 1000"; break;    // the wrong direction
    case 4: return "";
    default: lines[17] = "'SSE' ,,2"; break;   // an empty value
  }
  return joined(lines, "\r\n");
}

void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

// ---------------------------------------------------------------------------------------------
// The simulated user.

/// A number question as the user meets it: the program's own limits, values that break them,
/// what the user means to type and the default offered first, if any.
struct NumberAsk {
  NumberAsk(ValueLimits limits, std::vector<std::string> bad, std::function<float(Rng&)> meant)
      : limits(std::move(limits)), badValues(std::move(bad)), draw(std::move(meant)) {}

  bool refused(float v) const { return limits.refusing(v) != nullptr; }
  bool low(float v) const { return limits.low && limits.low->caught(v); }
  bool high(float v) const { return limits.high && limits.high->caught(v); }

  ValueLimits limits;
  std::vector<std::string> badValues;    // values the hard limits refuse, typed by a careless user
  std::function<float(Rng&)> draw;       // the value the user means
  std::optional<float> offeredDefault;   // the default offered before the question
};

// Lines that never read as a number.
const std::vector<std::string> kNotNumbers = {
    "", "abc", "1,000", "1X10-3", "1.2.3", "E5", "--1", "1e", "1e999", ".", "0x10", "inf", "nan", "1 2",
    "12a", "+", "-.e1", "\xd9\xa1", "\x01", "5 %", "1e-999", "1.0E+", "\t"};

// Lines that are no answer to a letter question; each is used only where its first character
// is not accepted.
const std::vector<std::string> kNotLetters = {"", " y", "x", "0", "4", "?", "Okay", "\t", "Q", "maybe", "\x1b[A",
                                              "zzz", "9"};

double uniform(Rng& rng, double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }

// A value spread evenly over the orders of magnitude from low to high.
float logUniform(Rng& rng, double low, double high) {
  return static_cast<float>(std::exp(uniform(rng, std::log(low), std::log(high))));
}

class User {
 public:
  User(Rng& rng, double sloppiness) : rng_(rng), sloppiness_(sloppiness) {}

  std::vector<std::string> lines;
  bool stopped = false;  // the run stops at the last line given (a bad data file)

  Rng& rng() { return rng_; }
  bool chance(double p) { return uniform(rng_, 0.0, 1.0) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng_)];
  }
  void type(std::string line) { lines.push_back(std::move(line)); }

  /// Enter, or whatever the user types while asked to press it.
  void anyLine() { type(chance(0.8) ? "" : pick(kNotNumbers)); }

  /// A free text of up to 90 characters, now and then with bytes no keyboard sends. It holds no
  /// '/': where it is taken for a file name it names a file in the run's own directory, never
  /// one elsewhere (the soak may run as root).
  void text() {
    const int length = std::uniform_int_distribution<int>(0, 90)(rng_);
    std::string line;
    const bool wild = chance(0.1);
    for (int i = 0; i < length; ++i) {
      const char ch = wild ? static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng_))
                           : static_cast<char>(std::uniform_int_distribution<int>(32, 126)(rng_));
      line += ch == '/' ? '|' : ch;
    }
    type(line);
  }

  /// One letter out of `accepted`, after wrong answers now and then.
  void choice(const std::string& accepted, char answer) {
    while (chance(sloppiness_)) {
      const std::string& wrong = pick(kNotLetters);
      if (!wrong.empty() && accepted.find(static_cast<char>(std::toupper(static_cast<unsigned char>(wrong[0])))) !=
                                std::string::npos) {
        continue;
      }
      type(wrong);
    }
    std::string line(1, chance(0.5) ? answer : static_cast<char>(std::tolower(static_cast<unsigned char>(answer))));
    if (chance(0.15)) line += "es, surely";  // only the first character counts
    type(line);
  }

  /// Yes or no; returns the answer given.
  bool yesNo(bool yes) {
    choice("YN", yes ? 'Y' : 'N');
    return yes;
  }

  /// A number question answered until the program takes a value; returns that value.
  float number(const NumberAsk& q) {
    if (q.offeredDefault) {
      const bool take = yesNo(chance(0.6));
      if (take && !q.refused(*q.offeredDefault)) return *q.offeredDefault;
    }
    for (int tries = 0;; ++tries) {
      if (tries > 40 || lines.size() > kMostLines) {  // a user who gives up: the input ends here
        stopped = true;
        return 1.0f;
      }
      if (chance(sloppiness_)) {
        type(pick(kNotNumbers));
        continue;
      }
      const std::string text = (chance(sloppiness_) && !q.badValues.empty()) ? pick(q.badValues) : typed(q.draw(rng_));
      type(text);
      const float value = std::strtof(text.c_str(), nullptr);
      if (q.refused(value)) continue;
      if (q.low(value) && yesNo(chance(0.3))) continue;
      if (q.high(value) && yesNo(chance(0.3))) continue;
      return value;
    }
  }

  /// The value as a person might type it, in one of the accepted forms.
  std::string typed(float value) {
    char text[64];
    const double v = value;
    switch (std::uniform_int_distribution<int>(0, 7)(rng_)) {
      case 0: std::snprintf(text, sizeof text, "%g", v); break;
      case 1: std::snprintf(text, sizeof text, "%.4g", v); break;
      case 2: std::snprintf(text, sizeof text, "%.3E", v); break;
      case 3: std::snprintf(text, sizeof text, "%.5f", v); break;
      case 4: std::snprintf(text, sizeof text, v >= 0 ? "+%g" : "%g", v); break;
      case 5: std::snprintf(text, sizeof text, "  %g\t", v); break;
      case 6: std::snprintf(text, sizeof text, "%.6e ", v); break;
      default:
        std::snprintf(text, sizeof text, (v == std::floor(v) && std::fabs(v) < 1e9) ? "%.0f." : "%.7g", v);
        break;
    }
    return text;
  }

  /// Bounds a stream: a user who got this far has typed enough.
  static constexpr std::size_t kMostLines = 3000;

 private:
  Rng& rng_;
  double sloppiness_;
};

// ---------------------------------------------------------------------------------------------
// The dialogue as the user follows it.

struct VentModel {
  float HGT = 0.0f;
  bool densityKnown = false;  // its temperature was given
};

struct RoseModel {
  float CALM = 0.0f;
  std::array<float, 16> FREQ{};
  std::array<float, 16> intended{};  // what the user means to type for each frequency
};

class Dialogue {
 public:
  Dialogue(User& user, bool printerAvailable) : u_(user), printerAvailable_(printerAvailable) {
    for (const char* name : {World::kGoodRose, World::kBadRose, World::kGoodDistances, World::kBadDistances,
                             World::kOldReport, World::kDirectory, World::kFifo}) {
      existing_.insert(name);
    }
    existing_.insert("SUBDIR/KEEP.DAT");
  }

  void play() {
    u_.anyLine();  // the introduction
    reportDestination();
    for (int i = 0; i < 6; ++i) u_.text();  // the title and the five lines on the facility
    sources();
    sitePass(true);
    if (u_.stopped) return;
    if (METOPT_ == 1) {
      windRose();
      if (!u_.stopped) temperatures(false);
      return;
    }
    meanWindSpeed();
    temperatures(true);
    u_.anyLine();  // the results: after Enter the offer of the wind rose, when the facility fails
    if (!u_.yesNo(u_.chance(0.75))) return;
    METOPT_ = 1;
    sitePass(false);
    if (u_.stopped) return;
    windRose();
    if (!u_.stopped) temperatures(false);
  }

 private:
  void reportDestination() {
    for (;;) {
      const bool printer = u_.chance(0.15);
      u_.choice("FP", printer ? 'P' : 'F');
      if (!printer) {
        reportName_ = newFileName({"REPORT.LIS", "R1.LIS", "SUBDIR/REP.LIS", "  spaced.lis  ", "./DOT.LIS",
                                   "A-REPORT-WITH-A-NAME-LONGER-THAN-FORTY-CHARACTERS.LIS"});
        return;
      }
      if (printerAvailable_) return;
    }
  }

  // A name for a new file: names that cannot be created first now and then.
  std::string newFileName(const std::vector<std::string>& fresh) {
    for (int tries = 0; tries < 40; ++tries) {
      std::string name;
      if (u_.chance(0.25)) {
        static const std::vector<std::string> kNoGood = {"", "   ", "NODIR/X.LIS", "/dev/null", World::kOldReport,
                                                         World::kDirectory, World::kFifo, World::kGoodRose};
        name = u_.pick(kNoGood);
      } else {
        name = u_.pick(fresh);
      }
      u_.type(name);
      const std::string created = whole_run::nameFromLine(name);
      if (name.find_first_not_of(' ') == std::string::npos || created.rfind("NODIR/", 0) == 0 ||
          created.rfind("/", 0) == 0 || existing_.count(created) != 0) {
        continue;  // refused: the question comes again
      }
      existing_.insert(created);
      return created;
    }
    u_.stopped = true;
    return "";
  }

  // Names a data file to read; true when it reads, false when it stops the run.
  bool readDataFile(bool rose) {
    static const std::vector<std::string> kNotFiles = {"NOSUCH.DAT", World::kDirectory, World::kFifo, "/dev/null",
                                                       "", "SUBDIR/", "NODIR/X.DAT"};
    while (u_.chance(0.3)) u_.type(u_.pick(kNotFiles));
    if (u_.chance(0.12)) {
      std::vector<std::string> bad = {rose ? World::kBadRose : World::kBadDistances, World::kOldReport,
                                      rose ? World::kGoodDistances : World::kGoodRose};
      if (!reportName_.empty()) bad.push_back(reportName_);
      u_.type(u_.pick(bad));
      u_.stopped = true;
      return false;
    }
    if (rose || savedDistances_.empty() || u_.chance(0.5)) {
      u_.type(rose ? World::kGoodRose : World::kGoodDistances);
    } else {
      u_.type(u_.pick(savedDistances_));
    }
    return true;
  }

  void sources() {
    int NSTK = 1;
    if (u_.yesNo(u_.chance(0.4))) {
      const NumberAsk q(ventCountLimits(), {"0", "-2", "0.5", "3E9"}, [](Rng& rng) {
        return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < 0.8f
                   ? static_cast<float>(std::uniform_int_distribution<int>(2, 4)(rng))
                   : std::uniform_real_distribution<float>(1.0f, 3.9f)(rng);
      });
      NSTK = static_cast<int>(u_.number(q));
      if (u_.stopped) return;
    }
    vents_.assign(static_cast<std::size_t>(NSTK), VentModel{});
    const bool perYear = u_.chance(0.6);
    u_.choice("YS", perYear ? 'Y' : 'S');
    const NumberAsk rate(releaseRateLimits(), {"0", "-1"}, [perYear](Rng& rng) {
      return perYear ? logUniform(rng, 0.1, 3e6) : logUniform(rng, 3e-9, 0.1);
    });
    for (int i = 0; i < NSTK && !u_.stopped; ++i) u_.number(rate);
  }

  void sitePass(bool first) {
    for (std::size_t i = 0; i < vents_.size() && !u_.stopped; ++i) {
      if (first) siteQuestions(i);
      if (METOPT_ == 1 && !u_.stopped) distances();
    }
  }

  void siteQuestions(std::size_t i) {
    VentModel& vent = vents_[i];
    const NumberAsk height(heightLimits(), {"-1", "0.05"}, [](Rng& rng) {
      return uniform(rng, 0, 1) < 0.3 ? 0.0f : logUniform(rng, 0.15, 60);
    });
    vent.HGT = u_.number(height);
    if (vent.HGT != 0.0f) {
      if (u_.yesNo(u_.chance(0.7))) u_.yesNo(u_.chance(0.5));  // vertical; blocked
      u_.number(positive(diameterLimits(), [](Rng& rng) { return logUniform(rng, 0.3, 5); }));
    }
    if (i == 0) METOPT_ = u_.yesNo(u_.chance(0.4)) ? 1 : 0;
    if (METOPT_ == 0) u_.number(positive(receptorDistanceLimits(), [](Rng& rng) { return logUniform(rng, 200, 90000); }));
    if (vent.HGT != 0.0f) u_.number(positive(flowLimits(), [](Rng& rng) { return logUniform(rng, 3, 400); }));
  }

  // A question that takes a positive value, typed wrong now and then as zero or negative.
  static NumberAsk positive(const ValueLimits& limits, std::function<float(Rng&)> draw) {
    return NumberAsk(limits, {"0", "-5", "-1E-3"}, std::move(draw));
  }

  void distances() {
    const bool fromFile = u_.chance(0.5);
    u_.choice("FK", fromFile ? 'F' : 'K');
    if (fromFile) {
      if (!readDataFile(false)) return;
    } else {
      for (int n = 0; n < 16 && !u_.stopped; ++n) oneDistance();
    }
    while (!u_.stopped && !u_.yesNo(u_.chance(0.8))) {  // the review
      const NumberAsk entry(distanceEntryLimits(), {"0", "17", "-3", "0.5"}, [](Rng& rng) {
        return static_cast<float>(std::uniform_int_distribution<int>(1, 16)(rng));
      });
      u_.number(entry);
      oneDistance();
    }
    if (!fromFile && !u_.stopped) {
      savedDistances_.push_back(newFileName({"D1.DAT", "D2.DAT", "SUBDIR/D.DAT", "dist.dat", "D3.DAT"}));
    }
  }

  void oneDistance() {
    u_.number(positive(directionDistanceLimits(), [](Rng& rng) {
      return uniform(rng, 0, 1) < 0.85 ? logUniform(rng, 500, 20000) : logUniform(rng, 20, 200000);
    }));
  }

  void meanWindSpeed() {
    NumberAsk q(meanWindSpeedLimits(), {"0.1", "0", "-3"}, [](Rng& rng) { return logUniform(rng, 0.5, 12); });
    q.offeredDefault = 2.0f;
    u_.number(q);
  }

  void windRose() {
    const bool fromFile = u_.chance(0.5);
    u_.choice("FK", fromFile ? 'F' : 'K');
    RoseModel rose;
    if (fromFile) {
      if (!readDataFile(true)) return;
      rose.CALM = kFileCalm;
      rose.FREQ.fill(kFileFrequency);
      rose.intended = rose.FREQ;
    } else {
      typedRose(rose);
    }
    reviewRose(rose);
    if (!fromFile && !u_.stopped) newFileName({"W1.DAT", "SUBDIR/W.DAT", "rose.dat", "W2.DAT"});
  }

  float calm(float value) {
    return u_.number(NumberAsk(calmLimits(), {"-0.1", "1", "1.5"}, [value](Rng&) { return value; }));
  }

  float frequency(float value) {
    return u_.number(NumberAsk(frequencyLimits(), {"0.01", "0", "-0.05"}, [value](Rng&) { return value; }));
  }

  void speed() {
    u_.number(NumberAsk(roseSpeedLimits(), {"0.1", "0", "-2"}, [](Rng& rng) {
      return uniform(rng, 0, 1) < 0.85 ? logUniform(rng, 1.5, 7) : logUniform(rng, 0.2, 15);
    }));
  }

  void typedRose(RoseModel& rose) {
    for (int i = 0; i < 4; ++i) u_.text();  // the four identification lines
    u_.choice("123", static_cast<char>('1' + std::uniform_int_distribution<int>(0, 2)(u_.rng())));
    static const std::vector<float> kCalms = {0.0f, 0.05f, 0.1f, 0.125f, 0.2f, 0.3f};
    rose.CALM = calm(u_.pick(kCalms));
    // Frequencies that add up to 1 with the calm; now and then one is typed 0.1 too high.
    std::array<double, 16> weight{};
    double total = 0.0;
    for (double& w : weight) total += (w = uniform(u_.rng(), 0.6, 1.4));
    const int wrong = u_.chance(0.1) ? std::uniform_int_distribution<int>(0, 15)(u_.rng()) : -1;
    for (int k = 0; k < 16 && !u_.stopped; ++k) {
      const auto i = static_cast<std::size_t>(k);
      rose.intended[i] = static_cast<float>((1.0 - rose.CALM) * weight[i] / total);
      rose.FREQ[i] = frequency(rose.intended[i] + (k == wrong ? 0.1f : 0.0f));
      speed();
    }
  }

  // The review: corrections until the sum is right and the user is content.
  void reviewRose(RoseModel& rose) {
    for (int round = 0; round < 20 && !u_.stopped; ++round) {
      float SUM = rose.CALM;
      for (float f : rose.FREQ) SUM += f;
      const bool sumOk = !(SUM < 0.99f || SUM > 1.01f);
      if (sumOk && u_.yesNo(u_.chance(0.85))) return;
      int n = std::uniform_int_distribution<int>(0, 16)(u_.rng());
      if (!sumOk) {
        n = 0;
        for (int k = 1; k <= 16; ++k) {
          if (std::fabs(rose.FREQ[static_cast<std::size_t>(k - 1)] - rose.intended[static_cast<std::size_t>(k - 1)]) >
              0.05f) {
            n = k;
          }
        }
      }
      const NumberAsk which(roseEntryLimits(), {"-1", "17", "99"}, [n](Rng&) { return static_cast<float>(n); });
      n = static_cast<int>(u_.number(which));
      if (n == 0) {
        rose.CALM = calm(rose.CALM);
      } else {
        const auto i = static_cast<std::size_t>(n - 1);
        rose.FREQ[i] = frequency(rose.intended[i]);
        speed();
      }
    }
    u_.stopped = true;
  }

  // The temperatures as the assessment asks them: at the first level only elevated vents
  // need one; at the wind rose level every vent whose temperature is not known yet.
  void temperatures(bool firstLevel) {
    for (VentModel& vent : vents_) {
      if (u_.stopped) return;
      if (firstLevel && vent.HGT <= 0.0f) continue;
      if (TAIR_ < 0.0f) {
        NumberAsk air(airTemperatureLimits(), {"0", "-40"},
                      [](Rng& rng) { return static_cast<float>(uniform(rng, 30, 80)); });
        air.offeredDefault = 55.0f;
        TAIR_ = u_.number(air);
      }
      if (vent.densityKnown) continue;
      const float TAIR = TAIR_;
      NumberAsk own(ventTemperatureLimits(TAIR), {"0", "-10"},
                    [TAIR](Rng& rng) { return TAIR + static_cast<float>(uniform(rng, 0, 130)); });
      own.offeredDefault = 55.0f;
      u_.number(own);
      vent.densityKnown = true;
    }
  }

  User& u_;
  bool printerAvailable_;
  std::set<std::string> existing_;
  std::vector<std::string> savedDistances_;
  std::string reportName_;
  std::vector<VentModel> vents_;
  int METOPT_ = 0;
  float TAIR_ = -1.0f;
};

// Lines with no plan behind them: letters, numbers, names and bytes.
std::vector<std::string> junkLines(User& u) {
  static const std::vector<std::string> kPool = {"y", "n", "F", "P", "K", "S", "1", "2", "3", "0", "100", "1E6",
                                                 "-1", World::kGoodRose, World::kGoodDistances, World::kOldReport,
                                                 World::kFifo, World::kDirectory, "JUNK.LIS", "J.DAT"};
  std::vector<std::string> lines;
  const int count = std::uniform_int_distribution<int>(0, 80)(u.rng());
  for (int i = 0; i < count; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(u.rng());
    if (kind < 5) {
      lines.push_back(u.pick(kPool));
    } else if (kind < 7) {
      lines.push_back(u.pick(kNotNumbers));
    } else if (kind < 9) {
      u.text();
      lines.push_back(u.lines.back());
    } else {
      lines.emplace_back(static_cast<std::size_t>(std::uniform_int_distribution<int>(100, 6000)(u.rng())), '9');
    }
  }
  return lines;
}

}  // namespace

void makeWorld(const Stream& stream) {
  const unsigned v = stream.worldVariant;
  writeBytes(World::kGoodRose, goodRose(v));
  writeBytes(World::kBadRose, badRose(v >> 4));
  writeBytes(World::kGoodDistances, goodDistances(v >> 7));
  writeBytes(World::kBadDistances, badDistances(v >> 9));
  writeBytes(World::kOldReport, " An earlier report.\r\n\f\r\n");
  std::filesystem::create_directory(World::kDirectory);
  writeBytes(std::string(World::kDirectory) + "/KEEP.DAT", "kept\n");
  ::mkfifo(World::kFifo, 0644);
  if (stream.staleScratch) writeBytes("_STACKS.TMP", std::string(100 * (1 + v % 5), static_cast<char>(v)));
}

Stream makeStream(std::uint64_t seed, std::uint64_t index) {
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
  Rng rng(sequence);
  Stream stream;
  stream.worldVariant = static_cast<unsigned>(rng());
  stream.printerAvailable = uniform(rng, 0, 1) < 0.9;
  stream.staleScratch = uniform(rng, 0, 1) < 0.05;
  const double kind = uniform(rng, 0, 1);
  if (kind < 0.1) {
    User user(rng, 0.0);
    stream.lines = junkLines(user);
    stream.kind = "junk";
    return stream;
  }
  const bool sloppy = kind < 0.3;
  User user(rng, sloppy ? 0.25 : 0.04);
  Dialogue(user, stream.printerAvailable).play();
  stream.lines = std::move(user.lines);
  stream.kind = sloppy ? "sloppy" : "plausible";
  if (uniform(rng, 0, 1) < 0.2) {
    stream.lines.resize(std::uniform_int_distribution<std::size_t>(0, stream.lines.size())(rng));
    stream.kind += ", cut short";
  } else if (uniform(rng, 0, 1) < 0.1) {
    stream.lines.push_back("an answer to no question");
  }
  return stream;
}

}  // namespace soak
