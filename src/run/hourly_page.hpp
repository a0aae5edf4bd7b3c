// The page of `radovex wind-rose`: the accounting of the hourly observations as the plain facts
// and tables the page writer takes.
#pragma once

#include <string>

#include "meteo/hourly_accounting.hpp"
#include "outputs/wind_rose_page.hpp"

/// The page's contents for the wind rose file `fileName`: `rose` as written, or none (then
/// `refusal` says why) with the accounting as far as it got.
WindRosePage hourlyWindRosePage(const HourlyAccounting& a, const std::optional<WindRose>& rose,
                                const std::string& fileName, const std::string& refusal);
