/*
 * Formats each report value through the edit routines or FRMAT, with one fixed width and precision
 * for each kind of value.
 */
#include "core/report_fields.hpp"

#include <climits>

#include "core/edit.hpp"
#include "core/wind.hpp"

std::string releaseRateField(float rate) { return edit::PE(rate, 10, 3); }

std::string heightField(float HGT) { return edit::F(HGT, 5, 2); }

std::string diameterField(float DIAM) { return edit::F(DIAM, 5, 2); }

std::string receptorDistanceField(float XDIST) {
  // Values at or past 1E18, and NaN, become LLONG_MAX, so the conversion to long long stays in
  // range; others are cut toward zero.
  const long long N = (XDIST < 1.0E18f) ? static_cast<long long>(XDIST) : LLONG_MAX;
  // Example: 1200.7 gives N = 1200, which is above 999, so it takes 4 columns.
  const int width = (N <= 999) ? 3 : (N <= 9999) ? 4 : 5;
  return edit::I(N, width);
}

std::string flowField(float VFLOW) { return edit::F(VFLOW, 7, 3); }

std::string temperatureField(float T) { return edit::F(T, 5, 1); }

std::string meanWindSpeedField(float UBAR) { return edit::F(UBAR, 5, 2); }

std::string meanWindSpeedStated(float UBAR) {
  // Only exactly the default value takes F3.1.
  return UBAR == kDefaultMeanWindSpeed ? edit::F(UBAR, 3, 1) : meanWindSpeedField(UBAR);
}

std::string directionDistanceField(float DIST) { return edit::F(DIST, 8, 1); }

std::string calmField(float CALM) { return edit::F(CALM, 5, 2); }

std::string frequencyField(float FREQ) { return edit::F(FREQ, 8, 3); }

std::string roseSpeedField(float SPEED) { return edit::F(SPEED, 8, 2); }

std::string criticalDistanceField(float DIST) { return FRMAT(DIST, 0); }

std::string doseField(float DOSE) { return FRMAT(DOSE, 1); }
