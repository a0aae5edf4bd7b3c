// The receptor distances of a vent in the 16 downwind directions.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/prompts.hpp"
#include "core/directions.hpp"
#include "core/unusual.hpp"
#include "files/new_files.hpp"
#include "report/channel.hpp"

/// The whole distance dialogue of one vent: file or keyboard, review, save (as `files`
/// allows), report, and the flags of the distances finally kept. A distance file with wrong
/// contents ends the run.
void STKDIST(Console& con, Report& rpt, UnusualInputs& UNUSL, int NSTK, int IVENT, DirectionArray& DDIST,
             const NewFiles& files);
/// File or keyboard: returns 'f', 'F', 'k' or 'K' as typed.
char GETDFK(Console& con, int NSTK, int IVENT);
/// Takes all 16 distances from the keyboard.
void GETDK(Console& con, int NSTK, int IVENT, DirectionArray& DDIST);
/// Asks vent IVENT's distance toward the direction NAME.
float GETDIST(Console& con, int IVENT, std::string_view NAME);
/// Shows the distances for review and lets the user correct them; true when corrected.
bool CHECKD(Console& con, int NSTK, int IVENT, DirectionArray& DDIST);

/// The limits of a typed receptor distance in one direction.
const ValueLimits& directionDistanceLimits();
/// The limits of the number of the distance to correct: 1 to 16 once cut toward zero.
const ValueLimits& distanceEntryLimits();

/// The screen title of the distance dialogue with several vents: «ENTER DATA FOR STACK  2.».
std::string stackTitle(int IVENT);
/// Shows the stack title at row 1 when there are several vents.
void showStackTitle(Console& con, int NSTK, int IVENT);
