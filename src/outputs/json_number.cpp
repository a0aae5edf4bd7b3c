/*
 * Turns a float into a JSON number through its shortest round-tripping decimal text, or null.
 */
#include "outputs/json_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

nlohmann::json jsonReal(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}
