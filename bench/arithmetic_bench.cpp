// The model's arithmetic alone: the plume, the distance of its maximum, plume rise, dose, and
// one vent's assessment over the 16 directions of a wind rose.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "model/concentration.hpp"
#include "model/dispersion.hpp"
#include "model/dose.hpp"
#include "model/plume.hpp"

namespace {
// Effective heights (m) across the tabulated range, so that every table search is exercised.
constexpr std::array<float, 8> kHeights = {2.0f, 8.0f, 20.0f, 45.0f, 90.0f, 180.0f, 360.0f, 700.0f};
// Receptor distances (m), near and far.
constexpr std::array<float, 8> kDistances = {150.0f, 400.0f, 900.0f, 1200.0f, 3000.0f, 8000.0f, 20000.0f, 55000.0f};

// A 4 m vertical vent, 1.5 m across, with 40 m3/s and its receptor 1200 m away.
Site warmVent() {
  Site SITE;
  SITE.DIAM = 1.5f;
  SITE.HGT = 4.0f;
  SITE.UBAR = 2.0f;
  SITE.VFLOW = 40.0f;
  SITE.VERTMO = true;
  SITE.XDIST = 1200.0f;
  return SITE;
}

void BM_PP(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PP(kDistances[i % 8], kHeights[(i / 8) % 8]));
    ++i;
  }
}
BENCHMARK(BM_PP);

void BM_MAXP(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    float CMAXN = 0.0f;
    float XMAX = 0.0f;
    MAXP(kHeights[i % 8], CMAXN, XMAX);
    benchmark::DoNotOptimize(CMAXN);
    benchmark::DoNotOptimize(XMAX);
    ++i;
  }
}
BENCHMARK(BM_MAXP);

void BM_EFFHT(benchmark::State& state) {
  Site SITE = warmVent();
  Dens DENS;
  densities(55.0f, 80.0f, DENS);
  std::size_t i = 0;
  for (auto _ : state) {
    const float U = 1.0f + static_cast<float>(i % 8);
    benchmark::DoNotOptimize(EFFHT(SITE, DENS, U));
    ++i;
  }
}
BENCHMARK(BM_EFFHT);

void BM_DOSEIT4(benchmark::State& state) {
  Site SITE = warmVent();
  std::size_t i = 0;
  for (auto _ : state) {
    SITE.XDIST = kDistances[i % 8];
    benchmark::DoNotOptimize(DOSEIT4(1.0E-12f, SITE));
    ++i;
  }
}
BENCHMARK(BM_DOSEIT4);

// One vent at the wind rose level: the concentration toward each of the 16 receptors, the
// highest kept, converted to dose, as the assessment does for every vent.
void BM_OneVentSixteenDirections(benchmark::State& state) {
  Site SITE = warmVent();
  Dens DENS;
  densities(55.0f, 80.0f, DENS);
  std::array<float, 16> FREQ{};
  std::array<float, 16> SPEED{};
  for (std::size_t k = 0; k < 16; ++k) {
    FREQ[k] = 1.0f / 16.0f;
    SPEED[k] = 1.5f + 0.25f * static_cast<float>(k % 8);
    SITE.DDIST[k] = kDistances[k % 8];
  }
  const float Q = 1.0f / 3.15E7f;
  for (auto _ : state) {
    float CWORST = 0.0f;
    for (std::size_t k = 0; k < 16; ++k) {
      const float CDIR = directionConcentration(SITE, DENS, SITE.DDIST[k], FREQ[k], SPEED[k]);
      if (CDIR > CWORST) {
        CWORST = CDIR;
        SITE.UBAR = SPEED[k];
        SITE.XDIST = SITE.DDIST[k];
      }
    }
    benchmark::DoNotOptimize(DOSEIT4(CWORST * Q, SITE));
  }
}
BENCHMARK(BM_OneVentSixteenDirections);
}  // namespace
