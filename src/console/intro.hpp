// The opening screen of the program.
#pragma once

#include "console/console.hpp"

/// Shows what the program is for and waits for Enter.
void INTRO(Console& con);
