// Dose conversion with the ingrowth of the short-lived radon decay products.
#include "model/dose.hpp"

#include <cmath>

DoseTrace DOSEIT4(float CONC, float XDIST, float U) {
  DoseTrace dose;
  // Travel time in minutes, plus the 11.8 minutes that the radon is always taken to be old.
  dose.TAGE = XDIST / (60.0f * U) + 11.8f;
  // The time constants are the mean lives of the decay products in minutes.
  const float e1 = std::exp(-dose.TAGE / 4.39f);
  const float e2 = std::exp(-dose.TAGE / 28.4f);
  const float e3 = std::exp(-dose.TAGE / 38.6f);
  dose.EQF1 = 1.0f - 0.0479f * e1 + 1.2442f * e2 - 2.1963f * e3;
  // Neither clamp ever fires: the e3 term, the slowest to decay and negative, keeps EQF1 below 1
  // at every age from 11.8 minutes on (it reaches 1 only when all three exponentials underflow),
  // so EQF2 stays at or below 0.35 x 2 = 0.7. They stay as the model defines them.
  if (dose.EQF1 > 1.0f) dose.EQF1 = 1.0f;
  dose.EQF2 = 0.35f * (1.0f + dose.EQF1);
  if (dose.EQF2 > 0.7f) dose.EQF2 = 0.7f;
  dose.weighting = 0.25f * dose.EQF1 + 0.75f * dose.EQF2;
  // Ci/m3 -> pCi/m3 -> pCi/l -> working levels -> WLM/year (8760 h / 170 h) -> mrem (920/WLM).
  const double DFULL = static_cast<double>(CONC) * 1.0E+12f * 0.001f * 0.01f * 51.52941f * 920.0f;
  dose.DVENT = static_cast<float>(DFULL * dose.weighting);
  return dose;
}
