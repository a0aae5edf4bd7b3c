// The model's arithmetic alone: the plume, the distance of its maximum, plume rise, dose, and
// one vent's assessment over the 16 directions of a wind rose, beside the library calls that
// assessment makes, timed alone.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "model/dispersion.hpp"
#include "model/dose.hpp"
#include "model/plume.hpp"
#include "model/pass.hpp"

namespace {
// Effective heights (m) across the tabulated range, so that every table search is exercised.
constexpr std::array<float, 8> kHeights = {2.0f, 8.0f, 20.0f, 45.0f, 90.0f, 180.0f, 360.0f, 700.0f};
// Receptor distances (m), near and far.
constexpr std::array<float, 8> kDistances = {150.0f, 400.0f, 900.0f, 1200.0f, 3000.0f, 8000.0f, 20000.0f, 55000.0f};

// A 4 m vertical vent, 1.5 m across, with 40 m3/s at 80 degrees F in air at 55 degrees F, its
// receptors at the distances above.
VentRecord warmVent() {
  VentRecord vent;
  vent.DIAM = 1.5f;
  vent.HGT = 4.0f;
  vent.VFLOW = 40.0f;
  vent.VERTMO = true;
  vent.XDIST = 1200.0f;
  vent.Q = 1.0f / 3.15E7f;
  const Densities DENS = densities(55.0f, 80.0f);
  vent.RHOA = DENS.RHOA;
  vent.RHOS = DENS.RHOS;
  for (std::size_t k = 0; k < 16; ++k) vent.DDIST[k] = kDistances[k % 8];
  return vent;
}

// A wind rose of 16 equal frequencies and speeds from 1.5 to 3.25 m/s.
PassWind windRose() {
  PassWind wind{.SITE = {.METOPT = 1}};
  for (std::size_t k = 0; k < 16; ++k) {
    wind.FREQ[k] = 1.0f / 16.0f;
    wind.SPEED[k] = 1.5f + 0.25f * static_cast<float>(k % 8);
  }
  return wind;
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
  const VentPlume plume = ventPlume(warmVent());
  std::size_t i = 0;
  for (auto _ : state) {
    const float U = 1.0f + static_cast<float>(i % 8);
    benchmark::DoNotOptimize(EFFHT(plume, U));
    ++i;
  }
}
BENCHMARK(BM_EFFHT);

void BM_DOSEIT4(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DOSEIT4(1.0E-12f, kDistances[i % 8], 2.0f));
    ++i;
  }
}
BENCHMARK(BM_DOSEIT4);

// One vent at the wind rose level: the concentration toward each of the 16 receptors, the
// highest kept, converted to dose, with every step kept for the trace, as the assessment does
// for every vent.
void BM_OneVentSixteenDirections(benchmark::State& state) {
  const VentRecord vent = warmVent();
  const PassWind wind = windRose();
  for (auto _ : state) benchmark::DoNotOptimize(assessVent(vent, wind));
}
BENCHMARK(BM_OneVentSixteenDirections);

// The floor under the vent above: the library calls it makes, alone, as many as it makes. For
// each direction the plume rise takes a square root and four powers (a logarithm and an
// exponential each), and the plume formula, a double square root and a double exponential, is
// evaluated once (at the receptor, or at the distance of the maximum for a receptor nearer than
// that); the dose takes three exponentials.
void BM_LibraryCallsOfOneVent(benchmark::State& state) {
  std::array<float, 16> base{};
  for (std::size_t k = 0; k < 16; ++k) base[k] = 0.5f + 37.0f * static_cast<float>(k);
  for (auto _ : state) {
    float f = 0.0f;
    double d = 0.0;
    for (std::size_t k = 0; k < 16; ++k) {
      const float x = base[k];
      benchmark::DoNotOptimize(x);
      f += std::sqrt(x);
      for (const float y : {0.42857143f, 0.14285715f, 0.6f, 0.4f}) f += std::exp(y * std::log(x + y));
      d += std::exp(-0.01 * x) / std::sqrt(1.0 + 0.0015 * x);
    }
    for (const float t : {4.39f, 28.4f, 38.6f}) f += std::exp(-f / t);
    benchmark::DoNotOptimize(f);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_LibraryCallsOfOneVent);
}  // namespace
