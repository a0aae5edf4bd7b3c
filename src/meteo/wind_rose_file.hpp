// The wind rose file: 24 lines of plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/list_reader.hpp"
#include "files/new_files.hpp"
#include "meteo/wind_rose.hpp"
#include "report/channel.hpp"

/// Asks for a file name and reads the wind rose from it; a file with wrong contents ends the run.
void GETWRF(Console& con, Report& rpt, WindRose& rose);
/// Asks for the name of a new file and writes the wind rose to it, as `files` allows.
void SAVEWRK(Console& con, WindRose& rose, const NewFiles& files);

/// What is wrong with a wind rose file, as its error screens tell it: data line k, or (with
/// `calm`) the calm value of line 7, whose text and absence the other fields then describe.
struct WindRoseFileError : DataLineError {
  bool calm = false;
  std::optional<float> CALM;  // the calm value read, when it is a number out of range
};

/// A wind rose read from a file, or what is wrong with the file.
using WindRoseFileContents = std::variant<WindRose, WindRoseFileError>;

/// Reads the 24 lines of a wind rose file from its contents (CR LF or LF line ends); the
/// result leaves WRFILE and MODIFD as a fresh record has them.
WindRoseFileContents parseWindRoseFile(std::string_view contents);

/// The exact bytes SAVEWRK writes for the wind rose: 24 lines, each ended by CR LF. Line 1 is a
/// blank and `title`, which the reader skips: files made otherwise say so there.
std::string windRoseFileText(const WindRose& rose, std::string_view title = "WIND ROSE FILE CREATED FROM KEYBOARD.");
