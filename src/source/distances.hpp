// The receptor distances of a vent in the 16 downwind directions.
#pragma once

#include <string>
#include <string_view>

#include "meteo/directions.hpp"
#include "run/run.hpp"

/// The whole distance dialogue of one vent: file or keyboard, review, save, report, flags.
void STKDIST(Run& run, int NSTK, int IVENT, DirectionArray& DDIST);
/// File or keyboard: returns 'f', 'F', 'k' or 'K' as typed.
char GETDFK(Run& run, int NSTK, int IVENT);
/// Takes all 16 distances from the keyboard.
void GETDK(Run& run, int NSTK, int IVENT, DirectionArray& DDIST);
/// Asks one distance for the direction NAME.
float GETDIST(Run& run, std::string_view NAME);
/// Shows the distances for review and lets the user correct them; true when corrected.
bool CHECKD(Run& run, int NSTK, int IVENT, DirectionArray& DDIST);

/// The screen title of the distance dialogue with several vents: «ENTER DATA FOR STACK  2.».
std::string stackTitle(int IVENT);
/// Shows the stack title at row 1 when there are several vents.
void showStackTitle(Console& con, int NSTK, int IVENT);
