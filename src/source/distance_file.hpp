// The receptor distance file: 18 lines of plain text.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "meteo/directions.hpp"
#include "run/run.hpp"

/// Asks for a file name and reads the 16 distances; a wrong file ends the run.
void GETDF(Run& run, int NSTK, int IVENT, DirectionArray& DDIST, std::string& DSFILE);
/// Asks for the name of a new file and writes the 16 distances to it.
void SAVEDK(Run& run, int NSTK, int IVENT, const DirectionArray& DDIST, std::string& DSFILE);

/// The first data line of a distance file that cannot be used.
struct DistanceFileError {
  int line = 0;            // the data line number, 1 to 16 (not the line number in the file)
  std::string text;        // that line as it stands in the file, at most 78 characters
  bool fileEnded = false;  // the file ends before this line: there is no text to show
};

/// What a distance file holds: the 16 distances by direction index, or its first wrong line.
using DistanceFileContents = std::variant<DirectionArray, DistanceFileError>;

/// Reads the contents of a distance file: two title lines, then data line k names DWNNAM(k)
/// between apostrophes and gives a distance greater than 0.01.
DistanceFileContents parseDistanceFile(std::string_view contents);

/// The exact bytes of the distance file written for DDIST: title, heading, 16 data lines.
std::string distanceFileBytes(const DirectionArray& DDIST);
