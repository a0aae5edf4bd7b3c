// The receptor distance file: 18 lines of plain text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "console/console.hpp"
#include "core/directions.hpp"
#include "files/list_reader.hpp"
#include "report/channel.hpp"

/// Asks for a file name and reads the 16 distances; a file with wrong contents ends the run.
void GETDF(Console& con, Report& rpt, int NSTK, int IVENT, DirectionArray& DDIST, std::string& DSFILE);
/// Asks for the name of a new file and writes the 16 distances to it.
void SAVEDK(Console& con, int NSTK, int IVENT, const DirectionArray& DDIST, std::string& DSFILE);

/// What a distance file holds: the 16 distances by direction index, or its first wrong line.
using DistanceFileContents = std::variant<DirectionArray, DataLineError>;

/// Reads the contents of a distance file: two title lines, then data line k names DWNNAM(k)
/// between apostrophes and gives a distance greater than 0.01.
DistanceFileContents parseDistanceFile(std::string_view contents);

/// The exact bytes of the distance file written for DDIST: title, heading, 16 data lines.
std::string distanceFileBytes(const DirectionArray& DDIST);
