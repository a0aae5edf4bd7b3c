/*
 * Packs vent records into their 100-byte form and back, storing each float's 32-bit pattern
 * through putWord with the least significant byte first.
 */
#include "core/records.hpp"

#include <bit>

void putWord(std::uint8_t* at, std::uint32_t word) {
  // Byte i takes bits 8i to 8i+7, so 0x01020304 is stored as 04 03 02 01 whatever the host's byte
  // order.
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

std::uint32_t getWord(const std::uint8_t* at) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  return word;
}

namespace {
void putReal(std::uint8_t* at, float value) { putWord(at, std::bit_cast<std::uint32_t>(value)); }
float getReal(const std::uint8_t* at) { return std::bit_cast<float>(getWord(at)); }
}  // namespace

std::array<std::uint8_t, 100> VentRecord::bytes() const {
  std::array<std::uint8_t, 100> raw{};
  const float head[6] = {DIAM, HGT, RHOA, RHOS, VFLOW, XDIST};
  for (int i = 0; i < 6; ++i) putReal(&raw[4 * i], head[i]);
  // The 16 DDIST reals fill bytes 24 to 87, Q and CONC follow at 88 and 92, and bytes 97 to 99
  // stay zero.
  for (int k = 0; k < 16; ++k) putReal(&raw[24 + 4 * k], DDIST[k]);
  putReal(&raw[88], Q);
  putReal(&raw[92], CONC);
  raw[96] = VERTMO ? 0xFF : 0;
  return raw;
}

VentRecord VentRecord::fromBytes(const std::array<std::uint8_t, 100>& raw) {
  VentRecord r;
  float* head[6] = {&r.DIAM, &r.HGT, &r.RHOA, &r.RHOS, &r.VFLOW, &r.XDIST};
  for (int i = 0; i < 6; ++i) *head[i] = getReal(&raw[4 * i]);
  for (int k = 0; k < 16; ++k) r.DDIST[k] = getReal(&raw[24 + 4 * k]);
  r.Q = getReal(&raw[88]);
  r.CONC = getReal(&raw[92]);
  r.VERTMO = raw[96] != 0;
  return r;
}
