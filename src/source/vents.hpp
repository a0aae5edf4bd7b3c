// The source term: how many vents, the release-rate unit and each vent's release rate.
#pragma once

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "core/records.hpp"

/// Asks how many vents the mine has; at least 1.
int GETNSTK(Console& con);
/// Asks the unit the release rates are typed in.
ReleaseUnit GETQUNIT(Console& con);
/// Asks the release rate of vent IVENT in the unit QUNIT; greater than 0, as typed.
float GETQ(Console& con, int IVENT, ReleaseUnit QUNIT);

/// The limits of the vent count: a positive 32-bit integer once cut toward zero.
const ValueLimits& ventCountLimits();
/// The limits of a release rate.
const ValueLimits& releaseRateLimits();
