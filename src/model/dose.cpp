// Dose conversion with the ingrowth of the short-lived radon decay products.
#include "model/dose.hpp"

#include <cmath>

namespace {

/// Equilibrium fraction EQF1 of the decay products in radon TAGE minutes old; the time constants
/// are the mean lives of the decay products in minutes.
float equilibriumFraction(float TAGE) {
  const float e1 = std::exp(-TAGE / 4.39f);
  const float e2 = std::exp(-TAGE / 28.4f);
  const float e3 = std::exp(-TAGE / 38.6f);
  float EQF1 = 1.0f - 0.0479f * e1 + 1.2442f * e2 - 2.1963f * e3;
  if (EQF1 > 1.0f) EQF1 = 1.0f;
  return EQF1;
}

/// Share of the full-equilibrium dose that radon TAGE minutes old gives: 0.365 fresh, 0.775 old.
float equilibriumWeighting(float TAGE) {
  const float EQF1 = equilibriumFraction(TAGE);
  float EQF2 = 0.35f * (1.0f + EQF1);
  if (EQF2 > 0.7f) EQF2 = 0.7f;
  return 0.25f * EQF1 + 0.75f * EQF2;
}

}  // namespace

float DOSEIT4(float CONC, float XDIST, float U) {
  // Travel time in minutes, plus the 11.8 minutes that the radon is always taken to be old.
  const float TAGE = XDIST / (60.0f * U) + 11.8f;
  // Ci/m3 -> pCi/m3 -> pCi/l -> working levels -> WLM/year (8760 h / 170 h) -> mrem (920/WLM).
  const double DFULL =
      static_cast<double>(CONC) * 1.0E+12f * 0.001f * 0.01f * 51.52941f * 920.0f;
  return static_cast<float>(DFULL * equilibriumWeighting(TAGE));
}
