/*
 * Writes the worked example for one vent. workedSection gathers the vent's inputs into a
 * VentInputs, steps() runs the step builders in the model's order, and table() lays out the
 * resulting Steps as rows. Each builder reads values from the vent's trace, formats them through
 * t, stated or tracedInput, and quotes earlier results in its numbers. Which steps appear depends
 * on the vent: ground level or elevated, vertical momentum or not, and one receptor
 * (directionCount 1) or the critical one of sixteen. Inputs show as the report writes them, with
 * the exact value added where that figure reads back differently.
 */
#include "outputs/html_worked.hpp"

#include <cstdlib>
#include <optional>
#include <vector>

#include "core/directions.hpp"
#include "core/report_fields.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_text.hpp"

namespace {
// One step: in words, in symbols, with the numbers put in, and its result with the unit. The
// formulas are the page's own text; the numbers are HTML made by the functions below.
struct Step {
  std::string what;
  std::string formula;
  // Empty numbers mean the step has nothing to substitute, and table() then leaves that cell
  // blank.
  std::string numbers;
  std::string result;
};

// What the steps read besides the trace: the vent's inputs as the run took them.
struct VentInputs {
  // These are references into the pass; a VentInputs is built and used inside workedSection while
  // the pass is still alive.
  const VentRecord& vent;
  const VentOutcome& outcome;
  std::optional<float> typedRate;
  // True unless the run's unit is per second; it picks the form of the release-rate step.
  bool perYear = true;
  // A negative value means no air temperature was given, and the dash is shown.
  float TAIR = -1.0f;
  std::optional<float> TSTACK;
  const PassResult& pass;
};

// A value of the trace, to four significant digits.
std::string t(std::string_view key, float value) { return traceNumber(key, value, fourDigits(value)); }

// What follows a figure of the report that reads back as another value than `value`.
std::string precisely(const std::string& figure, float value) {
  // The figure is parsed back and compared exactly: a figure "0.33" for 0.333333 fails and adds
  // plainDecimal of the value, while a figure that reads back exactly adds nothing.
  return std::strtof(figure.c_str(), nullptr) == value ? "" : " (more precisely " + plainDecimal(value) + ")";
}

// An input as the report writes it, followed by the value itself where the report's figure
// reads back as another.
std::string stated(const std::string& field, float value) {
  const std::string figure = reportFigure(field);
  return figure + precisely(figure, value);
}

// A value of the trace that the report also shows, in the report's figure.
std::string tracedInput(std::string_view key, const std::string& field, float value) {
  const std::string figure = reportFigure(field);
  return traceNumber(key, value, figure) + precisely(figure, value);
}

std::string towardName(int k) { return std::string(shortName(directionName(DWNNAM, k))); }
std::string fromName(int k) { return std::string(shortName(directionName(DIRNAM, k))); }

// x to the power y as the page writes it.
std::string power(const std::string& x, std::string_view y) { return x + "<sup>" + std::string(y) + "</sup>"; }

Step releaseRate(const VentInputs& in) {
  // With no typed rate for this vent, the numbers show the dash.
  const std::string rate = in.typedRate ? stated(releaseRateField(*in.typedRate), *in.typedRate) : "\u2013";
  const std::string Q = t("release_rate_ci_per_s", in.outcome.Q) + " Ci/s";
  // A rate typed per second is Q itself, so no conversion step is shown.
  if (!in.perYear) return {"Release rate", "Q, as typed in curies per second", rate, Q};
  return {"Release rate in curies per second", "Q = rate \u00f7 3.15E+07 seconds per year", rate + " \u00f7 3.15E+07", Q};
}

void densities(const VentInputs& in, std::vector<Step>& steps) {
  const VentPlume& p = in.outcome.plume;
  if (p.RHOA < 0.0f) return;  // a ground-level vent of the first level needs none
  // A missing temperature shows the dash in the numbers, while the results still come from the
  // trace.
  const std::string TAIR = in.TAIR >= 0.0f ? stated(temperatureField(in.TAIR), in.TAIR) : "\u2013";
  const std::string TSTACK = in.TSTACK ? stated(temperatureField(*in.TSTACK), *in.TSTACK) : "\u2013";
  steps.push_back({"Density of the air: 39.69 \u00f7 T lb/ft3 at T degrees Rankine, in g/m3",
                   "\u03c1a = 39.69 \u00f7 (Tair + 460) \u00d7 454 \u00f7 0.028316846",
                   "39.69 \u00f7 (" + TAIR + " + 460) \u00d7 454 \u00f7 0.028316846",
                   t("air_density_g_per_m3", p.RHOA) + " g/m3"});
  steps.push_back({"Density of the vent gas: the same air at the vent's temperature",
                   "\u03c1s = \u03c1a \u00d7 (Tair + 460) \u00f7 (Tvent + 460)",
                   t("air_density_g_per_m3", p.RHOA) + " \u00d7 (" + TAIR + " + 460) \u00f7 (" + TSTACK + " + 460)",
                   t("vent_gas_density_g_per_m3", p.RHOS) + " g/m3"});
}

// The exit velocity and the two fluxes of an elevated vent.
void fluxes(const VentInputs& in, std::vector<Step>& steps) {
  const VentPlume& p = in.outcome.plume;
  const std::string flow = tracedInput("flow_m3_per_s_used", flowField(p.VFLOW), p.VFLOW);
  // The densities are rendered once and reused in both flux formulas, so the same figures appear
  // in each.
  const std::string rhoa = t("air_density_g_per_m3", p.RHOA), rhos = t("vent_gas_density_g_per_m3", p.RHOS);
  const std::string vexit = t("exit_velocity_m_per_s", p.VEXIT);
  steps.push_back({"Exit velocity of the vent gas", "VEXIT = VFLOW \u00f7 (3.14 \u00d7 D\u00b2 \u00f7 4)",
                   flow + " \u00f7 (3.14 \u00d7 " + stated(diameterField(in.vent.DIAM), in.vent.DIAM) + "\u00b2 \u00f7 4)",
                   vexit + " m/s"});
  steps.push_back({"Momentum flux", "FMOM = (\u03c1s \u00f7 \u03c1a) \u00d7 VEXIT \u00d7 VFLOW \u00f7 3.14",
                   "(" + rhos + " \u00f7 " + rhoa + ") \u00d7 " + vexit + " \u00d7 " + flow + " \u00f7 3.14",
                   t("momentum_flux_m4_per_s2", p.FMOM) + " m4/s2"});
  steps.push_back({"Buoyancy flux", "FBUO = 9.81 \u00d7 (\u03c1a \u2212 \u03c1s) \u00d7 VFLOW \u00f7 (3.14 \u00d7 \u03c1a)",
                   "9.81 \u00d7 (" + rhoa + " \u2212 " + rhos + ") \u00d7 " + flow + " \u00f7 (3.14 \u00d7 " + rhoa + ")",
                   t("buoyancy_flux_m4_per_s3", p.FBUO) + " m4/s3"});
}

// The wind toward the receptor: the mean wind speed a quarter of the time, or the wind rose's
// direction as the model takes it.
void wind(const VentInputs& in, std::vector<Step>& steps) {
  const DirectionTrace& d = in.outcome.worst();
  // One direction means the first level: the mean wind speed and a fixed quarter of the time, the
  // latter written in full by plainDecimal rather than to four digits.
  if (in.outcome.directionCount == 1) {
    steps.push_back({"Wind speed", "U, the mean wind speed", "",
                     tracedInput("wind_speed_m_per_s", meanWindSpeedStated(d.U), d.U) + " m/s"});
    steps.push_back({"Share of the time the wind blows toward the receptor", "f, at the first level always 0.25", "",
                     traceNumber("frequency", d.FREQK, plainDecimal(d.FREQK))});
    return;
  }
  // The worked direction is the critical one, IWORST, which is one-based; i is its zero-based
  // index into the rose's arrays.
  const int k = in.outcome.IWORST();
  const auto i = static_cast<std::size_t>(k - 1);
  const std::optional<WindRose>& rose = in.pass.wind.rose;
  const std::string from = fromName(k);
  std::string speed = "\u2013", frequency = "\u2013";
  // Without a wind rose the entered values are not at hand, so both numbers cells show the dash
  // while the results still come from the trace.
  if (rose) {
    const std::string unit(shortName(UNAME(rose->IUNITS)));
    // IUNITS is one-based, so unit 1 reads UFACT[0], the factor the step multiplies the entered
    // speed by.
    const float factor = UFACT[static_cast<std::size_t>(rose->IUNITS - 1)];
    speed = stated(roseSpeedField(rose->SPEED[i]), rose->SPEED[i]) + " " + unit + " \u00d7 " + plainDecimal(factor);
    frequency = stated(frequencyField(rose->FREQ[i]), rose->FREQ[i]) + " \u00f7 (1 \u2212 " +
                stated(calmField(rose->CALM), rose->CALM) + ")";
  }
  steps.push_back({"Wind speed from the " + from + ", in m/s", "U = speed as entered \u00d7 the factor of its unit", speed,
                   t("wind_speed_m_per_s", d.U) + " m/s"});
  steps.push_back({"Share of the non-calm hours with the wind from the " + from, "f = frequency \u00f7 (1 \u2212 calm)",
                   frequency, t("frequency", d.FREQK)});
}

// The plume rise at the receptor's wind speed, and the effective height.
void rise(const VentInputs& in, std::vector<Step>& steps) {
  const DirectionTrace& d = in.outcome.worst();
  const PlumeRise& r = d.rise;
  // A vent of no height gets a single step, since there is no plume to rise.
  if (in.vent.HGT <= 0.0f) {
    steps.push_back({"Effective height", "HEFF = 0: a release at ground level has no plume rise", "",
                     t("effective_height_m", r.HEFF) + " m"});
    return;
  }
  const VentPlume& p = in.outcome.plume;
  const std::string U = t("wind_speed_m_per_s", d.U), ubeta = t("jet_speed_m_per_s", r.UBETA);
  const std::string fmom = t("momentum_flux_m4_per_s2", p.FMOM), fbuo = t("buoyancy_flux_m4_per_s3", p.FBUO);
  const std::string HGT = stated(heightField(in.vent.HGT), in.vent.HGT);
  steps.push_back({"Jet entrainment speed", "UBETA = (1 + 3 \u00f7 (VEXIT \u00f7 U)) \u00d7 U",
                   "(1 + 3 \u00f7 (" + t("exit_velocity_m_per_s", p.VEXIT) + " \u00f7 " + U + ")) \u00d7 " + U,
                   ubeta + " m/s"});
  // VERTMO chooses between the full momentum-rise formula and the statement that the rise is zero;
  // the buoyant rise follows in both cases.
  if (p.VERTMO) {
    steps.push_back({"Momentum rise",
                     "\u0394Hm = 0.93 \u00d7 " + power("(75 \u00d7 FMOM \u00f7 UBETA\u00b2)", "0.42857143") + " \u00d7 " +
                         power("(HGT + 7.79 \u00d7 \u221aFMOM \u00f7 UBETA)", "0.14285715"),
                     "0.93 \u00d7 " + power("(75 \u00d7 " + fmom + " \u00f7 " + ubeta + "\u00b2)", "0.42857143") +
                         " \u00d7 " + power("(" + HGT + " + 7.79 \u00d7 \u221a" + fmom + " \u00f7 " + ubeta + ")", "0.14285715"),
                     t("momentum_rise_m", r.DHMOM) + " m"});
  } else {
    steps.push_back({"Momentum rise", "\u0394Hm = 0: the vent is not vertical, or something blocks its path", "",
                     t("momentum_rise_m", r.DHMOM) + " m"});
  }
  steps.push_back({"Buoyant rise",
                   "\u0394Hb = 23.67 \u00d7 " + power("(FBUO \u00f7 U\u00b3)", "0.6") + " \u00d7 " +
                       power("(HGT + 195.1 \u00d7 FBUO \u00f7 U\u00b3)", "0.4"),
                   "23.67 \u00d7 " + power("(" + fbuo + " \u00f7 " + U + "\u00b3)", "0.6") + " \u00d7 " +
                       power("(" + HGT + " + 195.1 \u00d7 " + fbuo + " \u00f7 " + U + "\u00b3)", "0.4"),
                   t("buoyant_rise_m", r.DHBUO) + " m"});
  // The rise that the trace records as used decides which of the two figures is added to the
  // height.
  const bool buoyant = r.rise == RiseUsed::kBuoyant;
  const std::string used = buoyant ? t("buoyant_rise_m", r.DHBUO) : t("momentum_rise_m", r.DHMOM);
  steps.push_back({"Effective height", std::string("HEFF = HGT + the larger rise, here the ") + (buoyant ? "buoyant" : "momentum") + " rise",
                   HGT + " + " + used, t("effective_height_m", r.HEFF) + " m"});
}

// The receptor's distance as the report gives it.
std::string receptorDistance(const VentInputs& in) {
  const DirectionTrace& d = in.outcome.worst();
  // The field matches the one the report used for this receptor, so the figure here agrees with
  // the report's.
  const std::string field = in.outcome.directionCount == 1 ? receptorDistanceField(d.DIST) : criticalDistanceField(d.DIST);
  return tracedInput("receptor_distance_m", field, d.DIST);
}

void dispersion(const VentInputs& in, std::vector<Step>& steps) {
  const DirectionTrace& d = in.outcome.worst();
  const std::string heff = t("effective_height_m", d.rise.HEFF), xmax = t("distance_of_maximum_m", d.XMAX);
  // A ground-level release has HEFF 0 and gets no XMAX step; with HEFF above zero, the XMAX lookup
  // is shown before it is used.
  if (d.rise.HEFF > 0.0f) {
    steps.push_back({"Distance of the highest ground-level concentration",
                     "XMAX for HEFF, from the model's table of effective heights (beyond 1000 m, from 4.426 \u00d7 " +
                         power("HEFF", "1.354") + ")",
                     "HEFF = " + heff, xmax + " m"});
  }
  // x is XMAX when the trace marks the receptor as nearer than XMAX, and otherwise the receptor's
  // own distance; the numbers then say which applies.
  const std::string x = d.nearer ? xmax : receptorDistance(in);
  steps.push_back({"Normalised concentration: the sector-averaged plume at the ground",
                   "CHIN = 2.032 \u00d7 " + power("e", "\u2212\u00bd (HEFF \u00f7 \u03c3z)\u00b2") +
                       " \u00f7 (x \u00d7 \u03c3z), \u03c3z = 0.06 \u00d7 x \u00f7 \u221a(1 + 0.0015 \u00d7 x); x the "
                       "receptor's distance, or XMAX for a receptor nearer than that",
                   std::string(d.nearer ? "the receptor, " + receptorDistance(in) + " m away, is nearer than XMAX: " : "") +
                       "2.032 \u00d7 " + power("e", "\u2212\u00bd (" + heff + " \u00f7 \u03c3z)\u00b2") + " \u00f7 (" + x +
                       " \u00d7 \u03c3z), \u03c3z = 0.06 \u00d7 " + x + " \u00f7 \u221a(1 + 0.0015 \u00d7 " + x + ")",
                   t("normalised_concentration", d.CHIN) + " per m2"});
}

void concentration(const VentInputs& in, std::vector<Step>& steps) {
  const DirectionTrace& d = in.outcome.worst();
  // At the first level f is exactly a quarter and is shown in full; from the wind rose it is
  // rounded to four digits like the other trace values.
  const std::string f = in.outcome.directionCount == 1 ? traceNumber("frequency", d.FREQK, plainDecimal(d.FREQK))
                                                       : t("frequency", d.FREQK);
  const std::string chin = t("normalised_concentration", d.CHIN), U = t("wind_speed_m_per_s", d.U);
  const std::string Q = t("release_rate_ci_per_s", in.outcome.Q), conc = t("concentration_ci_per_m3", d.CONC);
  // One direction gives C in a single step; sixteen give CDIR first, the figure the critical
  // receptor is chosen by, and then C = CDIR × Q.
  if (in.outcome.directionCount == 1) {
    steps.push_back({"Concentration at the receptor", "C = f \u00d7 Q \u00d7 CHIN \u00f7 U",
                     f + " \u00d7 " + Q + " \u00d7 " + chin + " \u00f7 " + U, conc + " Ci/m3"});
    return;
  }
  const std::string cdir = t("concentration_per_unit_release", d.CDIR);
  steps.push_back({"Concentration per unit release rate", "CDIR = f \u00d7 CHIN \u00f7 U", f + " \u00d7 " + chin + " \u00f7 " + U,
                   cdir + " Ci/m3 per Ci/s"});
  steps.push_back({"Concentration at the receptor", "C = CDIR \u00d7 Q", cdir + " \u00d7 " + Q, conc + " Ci/m3"});
}

void dose(const VentInputs& in, std::vector<Step>& steps) {
  const DirectionTrace& d = in.outcome.worst();
  const DoseTrace& dose = in.outcome.dose;
  // The intermediate figures are rendered once and reused, so each step's numbers repeat an
  // earlier step's result word for word.
  const std::string tage = t("travel_time_min", dose.TAGE), eqf1 = t("equilibrium_fraction_1", dose.EQF1);
  const std::string eqf2 = t("equilibrium_fraction_2", dose.EQF2), w = t("weighting_factor", dose.weighting);
  // The travel time uses the receptor's own distance even where the dispersion step used XMAX.
  steps.push_back({"Age of the radon at the receptor: the travel time and the 11.8 minutes it is always taken to be old",
                   "TAGE = x \u00f7 (60 \u00d7 U) + 11.8",
                   receptorDistance(in) + " \u00f7 (60 \u00d7 " + t("wind_speed_m_per_s", d.U) + ") + 11.8", tage + " min"});
  steps.push_back({"Equilibrium fraction of the decay products (at most 1)",
                   "EQF1 = 1 \u2212 0.0479 " + power("e", "\u2212TAGE \u00f7 4.39") + " + 1.2442 " +
                       power("e", "\u2212TAGE \u00f7 28.4") + " \u2212 2.1963 " + power("e", "\u2212TAGE \u00f7 38.6"),
                   "1 \u2212 0.0479 " + power("e", "\u2212" + tage + " \u00f7 4.39") + " + 1.2442 " +
                       power("e", "\u2212" + tage + " \u00f7 28.4") + " \u2212 2.1963 " + power("e", "\u2212" + tage + " \u00f7 38.6"),
                   eqf1});
  steps.push_back({"Second equilibrium factor (at most 0.7)", "EQF2 = 0.35 \u00d7 (1 + EQF1)", "0.35 \u00d7 (1 + " + eqf1 + ")", eqf2});
  steps.push_back({"Weighting: the share of the dose of decay products in full equilibrium",
                   "W = 0.25 \u00d7 EQF1 + 0.75 \u00d7 EQF2", "0.25 \u00d7 " + eqf1 + " + 0.75 \u00d7 " + eqf2, w});
  // Unlike the other steps, the result shows doseText's figure followed by plainDecimal's full
  // value.
  steps.push_back({"Dose of the vent: Ci/m3 to pCi/m3, to pCi/l, to working levels (100 pCi/l each), to working level "
                   "months in a year (8760 \u00f7 170 hours), to mrem (920 per working level month)",
                   "D = C \u00d7 " + power("10", "12") + " \u00d7 0.001 \u00d7 0.01 \u00d7 51.52941 \u00d7 920 \u00d7 W",
                   t("concentration_ci_per_m3", d.CONC) + " \u00d7 " + power("10", "12") +
                       " \u00d7 0.001 \u00d7 0.01 \u00d7 51.52941 \u00d7 920 \u00d7 " + w,
                   traceNumber("dose_mrem_per_year", dose.DVENT, doseText(dose.DVENT)) + " mrem/year (more precisely " +
                       plainDecimal(dose.DVENT) + ")"});
}

std::vector<Step> steps(const VentInputs& in) {
  // The order follows the model: each step's numbers quote the results of steps before it, so
  // reordering would show figures before they are derived.
  std::vector<Step> all = {releaseRate(in)};
  densities(in, all);
  // Fluxes come only for an elevated vent, while densities decides for itself from the RHOA
  // sentinel.
  if (in.vent.HGT > 0.0f) fluxes(in, all);
  wind(in, all);
  rise(in, all);
  dispersion(in, all);
  concentration(in, all);
  dose(in, all);
  return all;
}

std::string table(const std::vector<Step>& all) {
  std::string out = "<table class=\"worked-steps\">\n<thead><tr><th scope=\"col\">Step</th><th scope=\"col\">Formula</th>"
                    "<th scope=\"col\">With the numbers</th><th scope=\"col\">Result</th></tr></thead>\n<tbody>\n";
  for (const Step& step : all) {
    out += "<tr><th scope=\"row\">" + step.what + "</th><td class=\"formula\">" + step.formula + "</td><td>" +
           (step.numbers.empty() ? "" : "= " + step.numbers) + "</td><td>= " + step.result + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

std::string introduction(const PassResult& pass, std::size_t IVENT) {
  // IVENT is one-based here; workedSection has already checked it against both vectors.
  const VentOutcome& outcome = pass.outcome.vents[IVENT - 1];
  std::string out = "<p>Vent " + std::to_string(IVENT) + " gives the highest dose, " + doseText(outcome.DVENT()) +
                    " mrem/year" + (pass.outcome.vents.size() > 1 ? " of the total " + doseText(pass.outcome.DOSE) : "") +
                    ". Each step of the model follows in its order: in words, as a formula, with the numbers put "
                    "in, and its result. Inputs stand as the report gives them; the other values are rounded to four "
                    "significant digits here, and the results file (--json) holds each to its last digit.";
  // Sixteen directions mean the worked receptor is the critical one, so the text names its
  // direction, its distance and the wind that reaches it.
  if (outcome.directionCount == 16) {
    const int k = outcome.IWORST();
    out += " Each of the vent's 16 receptors is worked out alike (see its table above); these are the steps of the "
           "critical one, toward the " + towardName(k) + ", " + reportFigure(criticalDistanceField(outcome.worst().DIST)) +
           " m away, which the wind from the " + fromName(k) + " reaches.";
  }
  return out + "</p>\n";
}
}  // namespace

std::string workedSection(const RunResults& results, const PassResult& pass, std::size_t IVENT) {
  // Zero, or a vent number beyond either the records or the outcomes, gives an empty string, and
  // no section is written.
  if (IVENT < 1 || IVENT > pass.vents.size() || IVENT > pass.outcome.vents.size()) return "";
  // TSTACK is keyed by the one-based vent number; a vent without an entry shows the dash in the
  // density step.
  const auto temperature = results.temperatures.TSTACK.find(static_cast<int>(IVENT));
  const VentInputs in{
      .vent = pass.vents[IVENT - 1],
      .outcome = pass.outcome.vents[IVENT - 1],
      .typedRate = IVENT <= results.typedRates.size() ? std::optional<float>(results.typedRates[IVENT - 1]) : std::nullopt,
      .perYear = results.unit != ReleaseUnit::kPerSecond,
      .TAIR = results.temperatures.TAIR,
      .TSTACK = temperature != results.temperatures.TSTACK.end() ? std::optional<float>(temperature->second) : std::nullopt,
      .pass = pass};
  // The closing paragraph gives two totals: the rounded dose of the pass, and the unrounded DOSE,
  // which with several vents exceeds this vent's dose.
  return "<section id=\"worked\" data-vent=\"" + std::to_string(IVENT) + "\">\n<h2>How the dose was worked out</h2>\n" +
         introduction(pass, IVENT) + table(steps(in)) + "<p>The facility's dose adds every vent's dose in vent order: " +
         doseText(pass.roundedDose) + " mrem/year to three significant digits, the figure the verdict is decided on "
         "(more precisely " + plainDecimal(pass.outcome.DOSE) + ").</p>\n</section>\n";
}
