// The report channel: every line of the compliance report goes through REPORT.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/printer.hpp"
#include "run/records.hpp"

/// A file or device the run depends on failed; the run cannot go on.
struct IoFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The destination of the report.
struct Rptout {
  bool TOPRN = false;  // true: the printer; false: the report file
};

/// A report line: TEXT blank-padded (or cut) to the 78 characters of a line.
std::string reportLine(std::string_view TEXT);

/// Sends report lines to the file or the printer, in pages with their headings.
class Report {
 public:
  static constexpr int kPageLimit = 61;

  Report(Console& con, Printer& printer, const Clock& clock);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  /// Writes TEXT as one line, keeping MODE lines together on a page; with MODE 0 the words
  /// "OpenReportFile", "CloseReportFile" and "StartNewPage" are commands.
  void REPORT(int MODE, std::string_view TEXT);

  /// True between "OpenReportFile" and "CloseReportFile".
  bool isOpen() const { return open_; }
  /// The name of the report file as typed (40 characters), when the report goes to a file.
  const std::string& fileName() const { return fileName_; }
  int lineCount() const { return lineCount_; }
  /// The date-time line that heads every page.
  std::string dateTimeLine() const;

  Rptout RPTOUT;

 private:
  void openReport();
  bool askDestination();
  void createFile();
  void closeReport();
  void startNewPage();
  void OUTPUT(std::string_view TEXT);
  void writeFileLine(std::string_view TEXT);

  Console& con_;
  Printer& printer_;
  const Clock& clock_;
  bool open_ = false;
  int fd_ = -1;
  std::string fileName_;
  int lineCount_ = 0;
  int twoDigitYear_ = 0;
};
