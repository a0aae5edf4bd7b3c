// Free-form reading of data-file records: a quoted name and numbers, blanks or a comma apart.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The values of one record.
struct ListRecord {
  std::string name;           // the text between the apostrophes, as written
  std::vector<float> values;  // the numbers, in order
};

/// Reads records from the lines of a text file as the data files are read: every record
/// starts on a new line; a record whose line ends before all its values were found goes on
/// with the next line; whatever follows the last value of a record is ignored.
class ListReader {
 public:
  /// `lines` are the file's lines without their line ends.
  explicit ListReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  /// True while a line is left to read: a data line is missing when none is left before it.
  bool hasLine() const { return next_ < lines_.size(); }
  /// Skips one whole line; false when there is none.
  bool skipLine();
  /// The next line as text, without reading values from it; nothing at the end of the file.
  std::optional<std::string> textLine();
  /// Reads a record of an optional quoted name and `count` numbers. Nothing when the values
  /// cannot be read: a missing apostrophe, a bad number, two commas in a row, or the end of
  /// the file.
  std::optional<ListRecord> read(bool withName, int count);
  /// The text of the line that was read last, empty before the first.
  const std::string& lastLine() const { return last_; }
  /// True when the last read failed because the file had no more lines.
  bool endedEarly() const { return endedEarly_; }

 private:
  bool nextLine();
  void skipBlanks();
  bool skipSeparator(bool first);
  std::optional<std::string> readName();
  std::optional<float> readValue();

  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::string last_;
  std::size_t pos_ = 0;
  bool endedEarly_ = false;
};

/// The first data line of a data file that cannot be used, as its error screen tells it.
struct DataLineError {
  int k = 0;             // the data line, 1 to 16 (not the line number in the file)
  std::string text{};    // that line as it stands in the file, at most 78 characters
  bool missing = false;  // the file ends before that line: there is no text to show
};

/// The line under "Here is what you put in:" on a data file's error screen.
std::string shownLine(const DataLineError& error);

/// Splits file contents into lines, accepting CR LF and LF line ends.
std::vector<std::string> splitLines(std::string_view contents);
