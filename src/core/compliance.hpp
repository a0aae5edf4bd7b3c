// The compliance decision: the total dose rounded as the report writes it, against the limit.
#pragma once

/// The limit of the effective dose equivalent, mrem/year.
inline constexpr float kDoseLimit = 10.0f;

/// Rounds DOSE in place to three significant digits and decides on it: true when it is at most
/// the limit.
bool decideCompliance(float& DOSE);

/// True when DOSE, rounded as the decision rounds it, exceeds the limit: the decision, for a dose
/// that must stay as it is.
inline bool exceedsLimit(float DOSE) { return !decideCompliance(DOSE); }
