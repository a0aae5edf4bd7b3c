// The vents and receptors of a mine as coordinates: the two CSV files a surveyor or a GIS
// exports, and the three ways they can give a position.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// How the files give positions; the header's column names choose it.
enum class CoordinateForm {
  kLatitudeLongitude,  // `latitude`, `longitude`: WGS84 decimal degrees
  kUtm,                // `easting`, `northing`: WGS84 UTM metres in a zone named apart
  kLocalGrid,          // `x`, `y`: metres on a local grid whose y axis points to true north
};

/// The two column names of a coordinate form, as the header spells them.
struct CoordinateColumns {
  std::string_view first;
  std::string_view second;
};

/// The column names that choose `form`.
CoordinateColumns coordinateColumns(CoordinateForm form);

/// A position as a file gives it: latitude and longitude (degrees), easting and northing, or x
/// and y (metres), after the form of the file.
struct Position {
  double first = 0.0;
  double second = 0.0;
};

/// What a receptor is; the annual report lists the nearest of some kinds.
enum class ReceptorKind { kResidence, kSchool, kBusiness, kOffice, kFarm, kOther };

/// The kind's name as the receptors file spells it.
std::string_view kindName(ReceptorKind kind);

/// One vent of the vents file.
struct VentLocation {
  int vent = 0;            // the vent number, 1 to 999
  Position position{};     // where it stands
  std::size_t line = 0;    // its line in the file, counted from 1
};

/// One receptor of the receptors file.
struct Receptor {
  std::string name;        // as given, control bytes made blanks
  ReceptorKind kind = ReceptorKind::kOther;
  Position position{};
  std::size_t line = 0;    // its line in the file, counted from 1
};

/// The vents file as read.
struct VentTable {
  std::string file;                  // the file's name, for refusals
  CoordinateForm form{};             // chosen by its header
  std::size_t headerLine = 0;        // the header's line, counted from 1
  std::vector<VentLocation> vents;   // in the file's order, at least one
};

/// The receptors file as read.
struct ReceptorTable {
  std::string file;                  // the file's name, for refusals
  CoordinateForm form{};             // chosen by its header
  std::size_t headerLine = 0;        // the header's line, counted from 1
  std::vector<Receptor> receptors;   // in the file's order; none is allowed
};

/// Reads a vents file: a header naming `vent` and one coordinate pair, then one row per vent.
/// Throws InputError (the file, line and reason) for anything it cannot use.
VentTable readVents(std::string_view contents, const std::string& file);

/// Reads a receptors file: a header naming `name`, `kind` and one coordinate pair, then one
/// row per receptor. Throws InputError (the file, line and reason) for anything it cannot use.
ReceptorTable readReceptors(std::string_view contents, const std::string& file);
