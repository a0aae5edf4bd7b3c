// The sector-averaged Gaussian plume of the dispersion model (neutral stability, open country)
// and the distance at which its ground-level concentration is highest.
#pragma once

#include <array>
#include <cmath>

/// Effective heights (m) at which XTAB is tabulated; HTAB(I) of the tables is HTAB[I - 1].
extern const std::array<float, 129> HTAB;
/// Approximate distance (m) of the ground-level maximum for each height of HTAB, used as it
/// stands although entries 28 to 30 decrease; XTAB(I) of the tables is XTAB[I - 1].
extern const std::array<float, 129> XTAB;

/// x to the power y as exp(y ln x) in float, the one power rule of the model; a base of 0 (or
/// the tiny negative that rounding can leave where the true base is 0) gives 0.
inline float powerOf(float x, float y) { return x <= 0.0f ? 0.0f : std::exp(y * std::log(x)); }

/// Ground-level concentration × wind speed / release rate (1/m2) at X m downwind of a release at
/// effective height H m, averaged over a 22.5-degree sector.
float PP(float X, float H);

/// The distance XMAX (m) of the ground-level maximum for effective height H > 0 and the value
/// CMAXN that PP gives there.
void MAXP(float H, float& CMAXN, float& XMAX);
/// XMAX of MAXP alone, for a caller that needs CMAXN only for receptors nearer than it.
float distanceOfMaximum(float H);
