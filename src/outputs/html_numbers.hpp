// Numbers as the page writes them: the report's own figures where the report shows a value, the
// doses in one form throughout, and the model's values with the exact value beside each.
#pragma once

#include <string>
#include <string_view>

/// A value with three significant digits, trailing zeros dropped: "0.427", "5.1", "1.23E-05".
std::string threeDigits(double value);

/// A share as a percentage: "46 %", "4.5 %".
std::string percentText(double share);

/// A dose, mrem/year, as the page writes every dose: three significant digits, as the verdict is
/// decided, trailing zeros kept ("5.10", "0.0420", "1.23E-05").
std::string doseText(double dose);

/// A value the report does not show, as the page writes it: four significant digits, or all
/// the digits before the point when there are more ("22.64", "1236", "21517", "2.540E-06").
std::string fourDigits(double value);

/// The shortest decimal that reads back to the 32-bit value, in plain figures from 0.0001 up to
/// ten million ("5000", "0.015"), otherwise with a power of ten ("1E+20", "2.5E-07").
std::string plainDecimal(float value);

/// A field of the report as the page quotes it: its digits without the field's blanks and
/// without a point that ends it ("     1234." is "1234", " 4.00" is "4.00").
std::string reportFigure(std::string_view field);

/// A value of the model's trace in the page: the HTML element <data value="EXACT"
/// data-trace="KEY">SHOWN</data>, EXACT the shortest decimal that reads back to the 32-bit
/// value, KEY its name in the results file's trace, SHOWN as the page writes it.
std::string traceNumber(std::string_view key, float value, std::string_view shown);
