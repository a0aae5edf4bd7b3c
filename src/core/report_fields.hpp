// The fields in which the report writes the values it shows. One place for each, so that the
// report and the page that quotes it show the same figures.
#pragma once

#include <string>

/// A release rate as typed, in the unit typed: 1PE10.3 (" 1.200E+02").
std::string releaseRateField(float rate);
/// A release height in m: F5.2 (" 4.00").
std::string heightField(float HGT);
/// A vent's inside diameter in m: F5.2.
std::string diameterField(float DIAM);
/// The receptor's distance at the first level in m: its whole metres, cut toward zero, in as
/// many columns as they need from 3 to 5 ("1200").
std::string receptorDistanceField(float XDIST);
/// A vent's flow rate in m3/s: F7.3 (" 40.000").
std::string flowField(float VFLOW);
/// An air or vent temperature in degrees F: F5.1 (" 75.0").
std::string temperatureField(float T);
/// The mean wind speed in m/s: F5.2.
std::string meanWindSpeedField(float UBAR);
/// The mean wind speed as the report states it: the default as the line that says it was used
/// writes it ("2.0"), any other value in its field.
std::string meanWindSpeedStated(float UBAR);
/// A receptor distance of the table by direction in m: F8.1 ("  1200.0").
std::string directionDistanceField(float DIST);
/// The calm fraction of a wind rose: F5.2.
std::string calmField(float CALM);
/// A wind rose frequency, a fraction of all hours: F8.3.
std::string frequencyField(float FREQ);
/// A wind rose speed in its entry unit: F8.2.
std::string roseSpeedField(float SPEED);
/// The critical receptor's distance in m: FRMAT with no decimals ("     1234.").
std::string criticalDistanceField(float DIST);
/// The total dose as rounded for the decision, mrem/year: FRMAT with one decimal.
std::string doseField(float DOSE);
