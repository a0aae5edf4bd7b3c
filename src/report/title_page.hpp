// The first page of the compliance report.
#pragma once

#include <string>

#include "console/console.hpp"
#include "report/channel.hpp"

/// The problem title and the identification of the company and facility, as typed.
struct TitlePage {
  std::string TITLE;  // 78 characters
  std::string company, facility, address, contact, telephone;  // 48 characters each
};

/// Opens the report, asks the title and the facility's identification, writes the title page;
/// returns what was typed.
TitlePage RPTPAGE1(Console& con, Report& rpt);
