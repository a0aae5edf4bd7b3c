// Numbers written as the shortest decimal that reads back to the same value.
#pragma once

#include <string>

/// The shortest decimal that reads back as `value` ("0.1", "1e+20", "inf").
std::string shortestDecimal(double value);
/// The shortest decimal that reads back as the float `value` ("0.1", "2.5e-07").
std::string shortestDecimal(float value);
/// Appends shortestDecimal(value) to `text`.
void appendShortestDecimal(std::string& text, float value);
