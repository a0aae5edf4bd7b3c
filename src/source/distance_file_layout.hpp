// The receptor distance file's layout: 18 lines of plain text, read and written.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/directions.hpp"
#include "files/list_reader.hpp"

/// The first line of a distance file the dialogue saves from typed distances.
inline constexpr std::string_view kKeyboardTitleLine = " STACK DISTANCES FILE CREATED FROM KEYBOARD.";
/// The first line of a distance file made from the coordinates of vents and receptors.
inline constexpr std::string_view kCoordinatesTitleLine = " STACK DISTANCES FILE CREATED FROM COORDINATES.";

/// What a distance file holds: the 16 distances by direction index, or its first wrong line.
using DistanceFileContents = std::variant<DirectionArray, DataLineError>;

/// Reads the contents of a distance file: two title lines, then data line k names DWNNAM(k)
/// between apostrophes and gives a distance greater than 0.01.
DistanceFileContents parseDistanceFile(std::string_view contents);

/// The exact bytes of the distance file written for DDIST: `titleLine`, heading, 16 data lines.
std::string distanceFileBytes(const DirectionArray& DDIST, std::string_view titleLine);
