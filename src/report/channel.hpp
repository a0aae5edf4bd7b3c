// The report channel: every line of the compliance report goes through REPORT.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fd.hpp"
#include "core/io_failure.hpp"
#include "core/records.hpp"
#include "files/file_beside.hpp"
#include "files/printer.hpp"

/// The destination of the report.
struct Rptout {
  bool TOPRN = false;  // true: the printer; false: the report file
};

/// Where a report is to go, as the destination dialogue found it.
struct ReportDestination {
  bool TOPRN = false;    // the printer, started and ready
  OwnedFd file{};          // otherwise the new report file, open for writing
  std::string fileName{};  // its name as typed (40 characters)
  std::optional<FileBeside> replacing{};  // a file of that name to replace: the report is written beside it
};

/// A report line: TEXT blank-padded (or cut) to the 78 characters of a line.
std::string reportLine(std::string_view TEXT);

/// Sends report lines to the file or the printer, in pages with their headings.
class Report {
 public:
  static constexpr int kPageLimit = 61;
  /// Asks the user where the report goes; run by the command "OpenReportFile".
  using DestinationDialogue = std::function<ReportDestination()>;

  Report(Printer& printer, DestinationDialogue askDestination);
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  /// Writes TEXT as one line, keeping MODE lines together on a page; with MODE 0 the words
  /// "OpenReportFile", "CloseReportFile" and "StartNewPage" are commands. Control bytes in TEXT
  /// go out as blanks: only the report's own line ends and form feeds reach it.
  void REPORT(int MODE, std::string_view TEXT);

  /// The date and time that every page's heading stamps, on a 12-hour clock.
  void setClock(const Clock& clock) { clock_ = clock; }

  /// Opens the report at its destination; the title page starts with the line count at 6.
  void open(ReportDestination destination);
  /// Ends the report with the end-of-report line and a form feed, and closes it.
  void close();
  /// Starts a new page with its heading.
  void newPage();

  /// True between opening and closing.
  bool isOpen() const { return open_; }
  /// The name of the report file as typed (40 characters), when the report goes to a file.
  const std::string& fileName() const { return fileName_; }
  int lineCount() const { return lineCount_; }
  /// The date-time line that heads every page.
  std::string dateTimeLine() const;
  /// From now on keeps a copy of every line sent (form feed lines included), without the blanks
  /// at its end, each followed by a line feed: the report as a text that costs its own size.
  void keepLines() { keeping_ = true; }
  /// The lines sent since keepLines(), handed over (the channel keeps no copy).
  std::string takeKeptLines() { return std::move(kept_); }

  Rptout RPTOUT;

 private:
  void OUTPUT(std::string_view TEXT);
  void writeFileLine(std::string_view TEXT);
  int closeFile();

  Printer& printer_;
  Clock clock_{};
  DestinationDialogue askDestination_;
  bool open_ = false;
  bool keeping_ = false;
  std::string kept_;
  OwnedFd file_;
  std::optional<FileBeside> replacing_;  // the report put in place of an existing file when closed
  std::size_t fileBytes_ = 0;  // the length of the report file's whole lines
  std::string fileName_;
  int lineCount_ = 0;
};
