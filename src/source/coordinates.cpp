/*
 * Reads the CSV files of vent and receptor positions. The lines holding text keep their numbers
 * from the file; the first of them is the header. Its column names, lower-cased, fix where each
 * field sits and which single coordinate form the rows use: latitude and longitude, easting and
 * northing, or x and y. Each later line becomes a Row checked against that header, which turns its
 * fields into vent numbers, receptor kinds and range-checked positions. Every refusal is an
 * InputError with the file, the line (0 for the whole file) and a reason quoting the text at
 * fault.
 */
#include "source/coordinates.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "core/csv.hpp"
#include "core/input_error.hpp"
#include "core/text.hpp"
#include "files/list_reader.hpp"

namespace {
constexpr std::array<CoordinateForm, 3> kForms = {CoordinateForm::kLatitudeLongitude, CoordinateForm::kUtm,
                                                  CoordinateForm::kLocalGrid};
constexpr std::array<ReceptorKind, 6> kKinds = {ReceptorKind::kResidence, ReceptorKind::kSchool,
                                                ReceptorKind::kBusiness,  ReceptorKind::kOffice,
                                                ReceptorKind::kFarm,      ReceptorKind::kOther};
// Vent numbers run from 1 to this value; ventNumber refuses any other.
constexpr int kLastVent = 999;
// Grid coordinates farther out than this are no mine's: 10,000 km keeps every distance finite.
constexpr double kLargestGridCoordinate = 1.0e7;

// One line of a file with its number, for refusals.
struct NumberedLine {
  std::size_t number;
  std::string text;
};

// The lines that hold something, numbered as in the file; a byte-order mark at the start is not
// part of the first.
std::vector<NumberedLine> linesWithText(std::string_view contents) {
  std::vector<NumberedLine> lines;
  std::size_t number = 0;
  for (std::string& text : splitLines(withoutByteOrderMark(contents))) {
    ++number;
    // A line of nothing but blanks and tabs is dropped.
    if (text.find_first_not_of(" \t") != std::string::npos) lines.push_back({number, std::move(text)});
  }
  return lines;
}

// Text from the file as a refusal shows it: in apostrophes, control bytes made blanks.
std::string quoted(std::string_view text) { return "'" + withoutControlBytes(text) + "'"; }

// The names a file's header may hold: the file's own columns, then every coordinate pair.
std::string knownColumns(const std::vector<std::string_view>& own) {
  std::string names;
  for (std::string_view name : own) names += std::string(name) + ", ";
  // For vents, `own` is {"vent"}, which gives "vent, and one pair of latitude, longitude; easting,
  // northing; or x, y".
  return names + "and one pair of latitude, longitude; easting, northing; or x, y";
}

// Where each named column stands, and the coordinate form the header chose.
struct Header {
  CoordinateForm form{};
  // Keys are lower-cased column names; std::less<> lets a string_view be looked up without
  // building a string.
  std::map<std::string, std::size_t, std::less<>> columns;
};

std::vector<std::string> fieldsOf(const NumberedLine& line, const std::string& file) {
  std::string why;
  std::optional<std::vector<std::string>> fields = splitCsvLine(line.text, ',', why);
  // A line the CSV splitter cannot take is refused with the splitter's own reason.
  if (!fields) throw InputError(file, line.number, why);
  return *fields;
}

void requireColumn(const Header& header, std::string_view name, const std::string& file, std::size_t line) {
  if (!header.columns.contains(name)) throw InputError(file, line, "the header has no column '" + std::string(name) + "'");
}

// The coordinate form whose two columns the header names: exactly one pair, whole.
CoordinateForm formOf(const Header& header, const std::string& file, std::size_t line) {
  std::optional<CoordinateForm> found;
  for (CoordinateForm form : kForms) {
    const CoordinateColumns names = coordinateColumns(form);
    const bool first = header.columns.contains(names.first);
    const bool second = header.columns.contains(names.second);
    // A form with only one of its two columns is refused, naming both, e.g. "the header names
    // latitude without longitude".
    if (first != second) {
      throw InputError(file, line, "the header names " + std::string(first ? names.first : names.second) + " without " +
                                       std::string(first ? names.second : names.first));
    }
    if (!first) continue;
    // A second whole pair is refused, so the header fixes exactly one form.
    if (found) throw InputError(file, line, "the header names more than one kind of coordinates");
    found = form;
  }
  if (!found) throw InputError(file, line, "the header names no coordinates: latitude, longitude; easting, northing; or x, y");
  return *found;
}

Header readHeader(const NumberedLine& line, const std::string& file, const std::vector<std::string_view>& own) {
  Header header;
  const std::vector<std::string> names = fieldsOf(line, file);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names are compared lower-cased, so "Latitude" and "LATITUDE" both match, while the refusal
    // quotes the name as written.
    const std::string name = lowerCaseAscii(names[i]);
    bool known = std::find(own.begin(), own.end(), name) != own.end();
    for (CoordinateForm form : kForms) {
      known = known || name == coordinateColumns(form).first || name == coordinateColumns(form).second;
    }
    if (!known) throw InputError(file, line.number, "unknown column " + quoted(names[i]) + ": the columns are " + knownColumns(own));
    // The repeat check is on the lower-cased name, so "Vent" and "vent" count as the same column.
    if (!header.columns.emplace(name, i).second) throw InputError(file, line.number, "the column " + quoted(name) + " is named twice");
  }
  // Unknown and repeated columns are refused before missing ones, and the coordinate pair is
  // checked last.
  for (std::string_view name : own) requireColumn(header, name, file, line.number);
  header.form = formOf(header, file, line.number);
  return header;
}

// A row's fields by column name, refusing a row that does not match its header.
class Row {
 public:
  // The Row keeps references to the header and the file name, so it must not outlive them; each
  // caller builds it inside the loop where both live.
  Row(const NumberedLine& line, const Header& header, const std::string& file)
      : fields_(fieldsOf(line, file)), header_(header), file_(file), line_(line.number) {
    // A row needs exactly one field per header column. For example, a header "vent,x,y" with the
    // row "1,2" is refused as "2 fields where the header names 3".
    if (fields_.size() != header.columns.size()) {
      throw InputError(file, line_, std::to_string(fields_.size()) + " fields where the header names " +
                                        std::to_string(header.columns.size()));
    }
  }

  // The name must be a header column, because the find result is used unchecked. Callers ask only
  // for columns readHeader required, or for the form's pair.
  const std::string& field(std::string_view name) const { return fields_[header_.columns.find(name)->second]; }

  double number(std::string_view name) const {
    const std::string& text = field(name);
    // An empty field is refused as missing rather than as not a number.
    if (text.empty()) refuse("the " + std::string(name) + " is missing");
    const std::optional<double> value = decimalNumber(text);
    if (!value) refuse("the " + std::string(name) + " " + quoted(text) + " is not a number");
    return *value;
  }

  double numberWithin(std::string_view name, double limit) const {
    const double value = number(name);
    // The limit holds on both sides. For example, a latitude of 91 is refused with the range "-90
    // to 90".
    if (std::abs(value) > limit) {
      refuse("the " + std::string(name) + " " + quoted(field(name)) + " is out of range (-" + shortNumber(limit) + " to " +
             shortNumber(limit) + ")");
    }
    return value;
  }

  Position position() const {
    const CoordinateColumns names = coordinateColumns(header_.form);
    switch (header_.form) {
      case CoordinateForm::kLatitudeLongitude:
        return {numberWithin(names.first, 90.0), numberWithin(names.second, 180.0)};
      case CoordinateForm::kUtm:  // the zone's own limits are checked when the position is converted
        return {number(names.first), number(names.second)};
      case CoordinateForm::kLocalGrid:
        break;
    }
    // Reached only for the local grid; both coordinates must lie within kLargestGridCoordinate.
    return {numberWithin(names.first, kLargestGridCoordinate), numberWithin(names.second, kLargestGridCoordinate)};
  }

  [[noreturn]] void refuse(const std::string& reason) const { throw InputError(file_, line_, reason); }

 private:
  static std::string shortNumber(double value) {
    char text[32];
    // Gives the shortest fixed notation, so 90.0 reads as "90" and 1.0e7 as "10000000".
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
  }

  std::vector<std::string> fields_;
  const Header& header_;
  const std::string& file_;
  std::size_t line_;
};

int ventNumber(const Row& row) {
  const std::string& text = row.field("vent");
  if (text.empty()) row.refuse("the vent number is missing");
  int vent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), vent);
  // The whole field must be the number, so "12a", " 7", "+7", "0" and "1000" are all refused.
  if (error != std::errc() || end != text.data() + text.size() || vent < 1 || vent > kLastVent) {
    row.refuse("the vent number " + quoted(text) + " is not a whole number from 1 to " + std::to_string(kLastVent));
  }
  return vent;
}

ReceptorKind kindOf(const Row& row) {
  // The kind is matched, lower-cased, against each name of kKinds in turn.
  const std::string given = lowerCaseAscii(row.field("kind"));
  for (ReceptorKind kind : kKinds) {
    if (given == kindName(kind)) return kind;
  }
  // refuse never returns, so nothing needs to follow the loop.
  row.refuse("unknown kind " + quoted(row.field("kind")) + ": residence, school, business, office, farm or other");
}

// The header line and the rows after it; a file with no header is refused.
std::vector<NumberedLine> nonEmptyLines(std::string_view contents, const std::string& file) {
  std::vector<NumberedLine> lines = linesWithText(contents);
  // With blank lines dropped, a file of only blanks counts as empty as well.
  if (lines.empty()) throw InputError(file, 0, "the file is empty: it needs a header line");
  return lines;
}
}  // namespace

CoordinateColumns coordinateColumns(CoordinateForm form) {
  switch (form) {
    case CoordinateForm::kLatitudeLongitude:
      return {"latitude", "longitude"};
    case CoordinateForm::kUtm:
      return {"easting", "northing"};
    case CoordinateForm::kLocalGrid:
      break;
  }
  return {"x", "y"};
}

std::string_view kindName(ReceptorKind kind) {
  switch (kind) {
    case ReceptorKind::kResidence:
      return "residence";
    case ReceptorKind::kSchool:
      return "school";
    case ReceptorKind::kBusiness:
      return "business";
    case ReceptorKind::kOffice:
      return "office";
    case ReceptorKind::kFarm:
      return "farm";
    case ReceptorKind::kOther:
      break;
  }
  return "other";
}

VentTable readVents(std::string_view contents, const std::string& file) {
  const std::vector<NumberedLine> lines = nonEmptyLines(contents, file);
  const Header header = readHeader(lines.front(), file, {"vent"});
  // headerLine keeps the header's own line number, which is past 1 when blank lines lead the file.
  VentTable table{.file = file, .form = header.form, .headerLine = lines.front().number, .vents = {}};
  std::map<int, std::size_t> firstLine;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Row row(lines[i], header, file);
    const int vent = ventNumber(row);
    const auto [seen, isNew] = firstLine.emplace(vent, lines[i].number);
    if (!isNew) row.refuse("vent " + std::to_string(vent) + " is repeated (first on line " + std::to_string(seen->second) + ")");
    // Vents are kept in file order, not sorted by number.
    table.vents.push_back({.vent = vent, .position = row.position(), .line = lines[i].number});
  }
  // A file with a header but no rows is refused for vents; readReceptors keeps an empty table.
  if (table.vents.empty()) throw InputError(file, 0, "the file names no vent");
  return table;
}

ReceptorTable readReceptors(std::string_view contents, const std::string& file) {
  const std::vector<NumberedLine> lines = nonEmptyLines(contents, file);
  const Header header = readHeader(lines.front(), file, {"name", "kind"});
  ReceptorTable table{.file = file, .form = header.form, .headerLine = lines.front().number, .receptors = {}};
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const Row row(lines[i], header, file);
    // A blank name is refused; control bytes in a kept name are made blanks.
    if (row.field("name").empty()) row.refuse("the receptor's name is missing");
    // The designated initializers are evaluated in order: name, kind, then position. So a row with
    // several faults is refused for the first of these.
    table.receptors.push_back({.name = withoutControlBytes(row.field("name")),
                               .kind = kindOf(row),
                               .position = row.position(),
                               .line = lines[i].number});
  }
  return table;
}
