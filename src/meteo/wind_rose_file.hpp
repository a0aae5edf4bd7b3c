// The wind rose file: 24 lines of plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "meteo/wind_rose.hpp"

/// Asks for a file name and reads the wind rose from it; a wrong file ends the run.
void GETWRF(Run& run, WindRose& rose);
/// Asks for the name of a new file and writes the wind rose to it.
void SAVEWRK(Run& run, WindRose& rose);

/// What is wrong with a wind rose file, as its error screens tell it.
struct WindRoseFileError {
  bool calm = false;          // true: the calm value of line 7; false: data line k
  int k = 0;                  // the data line (1 to 16) when not the calm value
  std::optional<float> CALM;  // the calm value read, when it is a number out of range
  std::string lastLine;       // the text of the line read last (line 7 for the calm value), up to 78 characters
  bool missing = false;       // the file ends before that line (line 7, or data line k)
};

/// A wind rose read from a file, or what is wrong with the file.
using WindRoseFileContents = std::variant<WindRose, WindRoseFileError>;

/// Reads the 24 lines of a wind rose file from its contents (CR LF or LF line ends); the
/// result leaves WRFILE and MODIFD as a fresh record has them.
WindRoseFileContents parseWindRoseFile(std::string_view contents);

/// The exact bytes SAVEWRK writes for the wind rose: 24 lines, each ended by CR LF.
std::string windRoseFileText(const WindRose& rose);
