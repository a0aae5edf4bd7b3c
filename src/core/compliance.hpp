// The compliance decision: the total dose rounded as the report writes it, against the limit.
#pragma once

/// The limit of the effective dose equivalent, mrem/year.
inline constexpr float kDoseLimit = 10.0f;

/// Rounds DOSE in place to three significant digits and decides on it: true when it is at most
/// the limit.
bool decideCompliance(float& DOSE);
