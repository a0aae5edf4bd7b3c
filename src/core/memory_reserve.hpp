// Memory set aside for the end of a run: when memory runs out, giving it back lets the run still
// end through its own path (the reason on the screen and in the report, the outputs written
// whole or removed) instead of failing again on the way out.
#pragma once

#include <cstddef>

/// Sets `bytes` aside (replacing what was set aside before).
void setAsideMemory(std::size_t bytes);

/// Gives back what was set aside, once memory has run out.
void releaseSetAsideMemory();
