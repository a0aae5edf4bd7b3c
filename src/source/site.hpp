// The site data of every vent: height, momentum, diameter, receptor distance, flow rate.
#pragma once

#include "run/run.hpp"

/// Asks, vent by vent, every site value not yet entered and stores it in the vent records.
void SITEIN(Run& run);
/// Writes the vent title to the report when TTLDUE and there are several vents.
void SITETTL(Run& run, int NSTK, int IVENT, bool& TTLDUE);
/// Release height, m; 0 is a ground-level release.
float GETH(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI);
/// Whether the release has vertical momentum.
bool VERTPIPE(Run& run, int NSTK, int IVENT);
/// Vent inside diameter, m.
float GETD(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI);
/// The meteorology choice: 1 for the wind rose, 0 for the mean wind speed.
int GETDIR(Run& run);
/// Distance from the vent to the receptor, m.
float GETX(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI);
/// Volumetric flow rate, m3/s.
float GETV(Run& run, int NSTK, int IVENT, int& FLAGLO, int& FLAGHI);
