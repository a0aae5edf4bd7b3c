// Dispersion helpers: the plume formula and the search for its maximum.
#include "model/dispersion.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

// Heights 1 to 100 by 1, to 200 by 10, to 300 by 20, to 1000 by 50.
const std::array<float, 129> HTAB{
    1.0f,    2.0f,    3.0f,    4.0f,    5.0f,    6.0f,    7.0f,    8.0f,    9.0f,    10.0f,
    11.0f,   12.0f,   13.0f,   14.0f,   15.0f,   16.0f,   17.0f,   18.0f,   19.0f,   20.0f,
    21.0f,   22.0f,   23.0f,   24.0f,   25.0f,   26.0f,   27.0f,   28.0f,   29.0f,   30.0f,
    31.0f,   32.0f,   33.0f,   34.0f,   35.0f,   36.0f,   37.0f,   38.0f,   39.0f,   40.0f,
    41.0f,   42.0f,   43.0f,   44.0f,   45.0f,   46.0f,   47.0f,   48.0f,   49.0f,   50.0f,
    51.0f,   52.0f,   53.0f,   54.0f,   55.0f,   56.0f,   57.0f,   58.0f,   59.0f,   60.0f,
    61.0f,   62.0f,   63.0f,   64.0f,   65.0f,   66.0f,   67.0f,   68.0f,   69.0f,   70.0f,
    71.0f,   72.0f,   73.0f,   74.0f,   75.0f,   76.0f,   77.0f,   78.0f,   79.0f,   80.0f,
    81.0f,   82.0f,   83.0f,   84.0f,   85.0f,   86.0f,   87.0f,   88.0f,   89.0f,   90.0f,
    91.0f,   92.0f,   93.0f,   94.0f,   95.0f,   96.0f,   97.0f,   98.0f,   99.0f,   100.0f,
    110.0f,  120.0f,  130.0f,  140.0f,  150.0f,  160.0f,  170.0f,  180.0f,  190.0f,  200.0f,
    220.0f,  240.0f,  260.0f,  280.0f,  300.0f,  350.0f,  400.0f,  450.0f,  500.0f,  550.0f,
    600.0f,  650.0f,  700.0f,  750.0f,  800.0f,  850.0f,  900.0f,  950.0f,  1000.0f};

// One line per ten entries; the first line holds XTAB(1) to XTAB(9).
const std::array<float, 129> XTAB{
    8.767504f,  18.52621f,  30.230824f, 42.149273f, 53.96776f,  69.078964f, 80.74008f,
    96.74094f,  113.46733f,
    124.423676f, 141.56265f, 151.58261f, 160.57956f, 177.52858f, 194.91196f, 212.71072f,
    230.9079f,  237.51952f, 242.86346f,
    260.3301f,  278.1088f,  296.18982f, 314.56418f, 333.22366f, 352.16043f, 371.3673f,
    390.8376f,  410.56482f, 409.9968f,
    407.83246f, 426.3471f,  445.07446f, 464.01013f, 483.1501f,  502.4904f,  522.0272f,
    541.7572f,  561.6769f,  581.7831f,
    602.0726f,  622.5424f,  643.1898f,  664.01196f, 685.0062f,  706.1701f,  727.5011f,
    748.997f,   770.65533f, 792.47406f,
    814.45105f, 836.5841f,  858.87134f, 881.3108f,  903.90076f, 926.63916f, 949.52454f,
    972.55493f, 995.72876f, 1019.0447f,
    1042.5007f, 1066.0957f, 1089.8279f, 1113.696f,  1137.6987f, 1161.8345f, 1186.102f,
    1210.5002f, 1235.0276f, 1259.6829f,
    1284.4652f, 1309.373f,  1334.4054f, 1359.5612f, 1384.8391f, 1410.2384f, 1435.7578f,
    1461.3964f, 1487.1531f, 1513.0269f,
    1539.0171f, 1565.1223f, 1591.342f,  1617.6753f, 1644.1208f, 1670.6782f, 1697.3464f,
    1724.1246f, 1751.012f,  1778.0078f,
    1805.1111f, 1832.3213f, 1859.6375f, 1887.0591f, 1914.5852f, 1942.2152f, 1969.9485f,
    1997.7839f, 2025.7212f, 2053.7598f,
    2081.8987f, 2368.6738f, 2664.839f,  3282.5327f, 3629.0012f, 3984.3486f, 4348.187f,
    4720.17f,   5366.6006f, 6065.1743f,
    6501.3794f, 7396.925f,  9198.33f,   10251.252f, 11920.059f, 13087.256f, 16997.973f,
    21517.41f,  25237.742f, 30820.037f,
    37208.566f, 41860.914f, 49608.535f, 54844.67f,  64161.6f,   70020.64f,  76010.84f,
    87683.98f,  94343.85f,  108178.83f};

float PP(float X, float H) {
  // Briggs' open-country sigma-z for class D; the two products are single precision, the rest
  // is carried in double.
  const float spread = 0.06f * X;
  const float growth = 1.0f + 0.0015f * X;
  const double SIGZ = spread / std::sqrt(static_cast<double>(growth));
  const double ratio = H / SIGZ;
  const double E = 0.5f * (ratio * ratio);
  const double crossSection = X * SIGZ;
  // 2.032 is sqrt(2/pi) over the sector width 2 pi/16; a negligible exponent counts as 1.
  const double CHIN = E > 0.001f ? 2.032f * std::exp(-E) / crossSection : 2.032f / crossSection;
  return static_cast<float>(CHIN);
}

namespace {

/// The index J (0-based) of the table height that closes the interval holding H, 1 <= H <= 1000:
/// the first height from HTAB(2) on that is not below H, so that a table height closes the
/// interval that ends there and H = 1 lies in the first. The heights go by even steps within
/// four stretches, so J is worked out directly; H minus a stretch's start is exact, and a
/// quotient just above a whole number never rounds down to it.
std::size_t closingHeight(float H) {
  struct Stretch {
    float start, step;
    std::size_t first;  // the index of the height `start`
  };
  static constexpr Stretch kStretches[] = {{0.0f, 1.0f, 0}, {100.0f, 10.0f, 99}, {200.0f, 20.0f, 109},
                                           {300.0f, 50.0f, 114}};
  std::size_t s = 0;
  while (s < 3 && H > kStretches[s + 1].start) ++s;
  const Stretch& at = kStretches[s];
  const auto steps = static_cast<std::size_t>(std::ceil((H - at.start) / at.step));
  return std::max<std::size_t>(at.first + steps - (s == 0 ? 1 : 0), 1);
}

/// The two ends XLO, XHI of the distance bracket of the maximum for height H: the table interval
/// for 1 <= H <= 1000, the power law outside.
void bracket(float H, float& XLO, float& XHI) {
  if (H >= 1.0f && H <= 1000.0f) {
    const std::size_t J = closingHeight(H);
    XLO = XTAB[J - 1];
    XHI = XTAB[J];
    return;
  }
  const float XM = 4.426f * powerOf(H, 1.354f);
  XLO = 0.8f * XM;
  XHI = 1.2f * XM;
}

}  // namespace

float distanceOfMaximum(float H) {
  float XLO = 0.0f;
  float XHI = 0.0f;
  bracket(H, XLO, XHI);
  // The middle of the bracket, also where the table decreases and XLO > XHI.
  return XHI - (XHI - XLO) / 2.0f;
}

void MAXP(float H, float& CMAXN, float& XMAX) {
  XMAX = distanceOfMaximum(H);
  CMAXN = PP(XMAX, H);
}
