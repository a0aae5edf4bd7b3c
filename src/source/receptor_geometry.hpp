// Where a receptor lies from a vent: distance and bearing on the WGS84 ellipsoid or on a local
// grid, the compass sector of a bearing, and a distance as the distance file keeps it.
#pragma once

#include "core/directions.hpp"

#include <optional>

/// A point on the WGS84 ellipsoid, in decimal degrees.
struct GeoPoint {
  double latitude = 0.0;
  double longitude = 0.0;
};

/// A point on a local grid whose y axis points to true north, in metres.
struct GridPoint {
  double x = 0.0;
  double y = 0.0;
};

/// How far and which way one point lies from another.
struct Sighting {
  double distance = 0.0;  // metres
  double bearing = 0.0;   // degrees clockwise from true north, from 0 up to (not including) 360
};

/// The geodesic from `from` to `to` on the WGS84 ellipsoid: its length and its azimuth at `from`.
Sighting geodesicSighting(GeoPoint from, GeoPoint to);

/// The straight line from `from` to `to` on a local grid: its length and its bearing.
Sighting planeSighting(GridPoint from, GridPoint to);

/// The latitude and longitude of a WGS84 UTM position in `zone` (1 to 60) of the northern or
/// southern hemisphere; nothing when the easting or northing lies outside what the zone allows.
std::optional<GeoPoint> fromUtm(double easting, double northing, int zone, bool north);


/// The direction index k (1 to 16: DWNNAM(k) is the sector's name) of compass sector `sector`.
int directionOfSector(int sector);

/// The largest value of 3 significant digits that is not above `metres` (positive and
/// finite), as the 32-bit value whose 1PE9.2 form writes those digits: 1236 gives 1230 (1.23E+03).
float roundedDownDistance(double metres);
