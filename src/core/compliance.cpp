/*
 * Rounds the dose to three significant digits as reported, then compares it with the limit.
 */
#include "core/compliance.hpp"

#include "core/edit.hpp"

bool decideCompliance(float& DOSE) {
  FMT9P2(DOSE);
  return !(DOSE > kDoseLimit);
}
