// The radon concentration that one vent causes at a receptor, for either level of assessment.
#pragma once

#include "core/records.hpp"
#include "core/wind.hpp"
#include "model/plume.hpp"

/// One receptor's concentration and every step that led to it.
struct DirectionTrace {
  float U = 0.0f;       // wind speed, m/s
  float FREQK = 0.0f;   // share of the time the wind blows toward the receptor (FTOWRD at the first level)
  PlumeRise rise{};     // the plume rise at U
  float DIST = 0.0f;    // receptor distance, m
  float XMAX = 0.0f;    // distance of the ground-level maximum, m; 0 when the effective height is 0
  bool nearer = false;  // the receptor is nearer than XMAX, so it gets the concentration at XMAX
  float CHIN = 0.0f;    // normalised concentration used: CMAXN when nearer, PP at DIST otherwise, 1/m2
  float CDIR = 0.0f;    // second level: concentration per unit release rate, Ci/m3 per Ci/s
  float CONC = 0.0f;    // concentration at the receptor, Ci/m3
};

/// The first level: the concentration at a vent's receptor XDIST m away for its release rate Q
/// (Ci/s), the wind blowing toward it the fraction SITE.FTOWRD of the time at SITE.UBAR. CONC is
/// worked out in double precision, kept within 1.0E-32 and 1.0E+24, and held as a 32-bit real
/// as the vent's record keeps it.
DirectionTrace AIRCON1(const VentPlume& plume, float Q, float XDIST, const Site& SITE);

/// The second level: the concentration per unit release rate (CDIR, within 1.0E-32 and
/// 1.0E+24) at a receptor DIST m downwind in one direction whose wind blows the fraction FREQK
/// of the time at SPEEDK m/s. CONC is left for the caller, who knows the release rate.
DirectionTrace AIRCON4(const VentPlume& plume, float DIST, float FREQK, float SPEEDK);
