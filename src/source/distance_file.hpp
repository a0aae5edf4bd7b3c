// The receptor distance file in the dialogue: read when the user names one, saved after typing.
#pragma once

#include <string>

#include "console/console.hpp"
#include "files/new_files.hpp"
#include "core/directions.hpp"
#include "report/channel.hpp"
#include "source/distance_file_layout.hpp"

/// Asks for a file name and reads the 16 distances; a file with wrong contents ends the run.
void GETDF(Console& con, Report& rpt, int NSTK, int IVENT, DirectionArray& DDIST, std::string& DSFILE);
/// Asks for the name of a new file and writes the 16 distances to it, as `files` allows.
void SAVEDK(Console& con, int NSTK, int IVENT, const DirectionArray& DDIST, std::string& DSFILE, const NewFiles& files);
