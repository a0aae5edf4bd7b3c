/*
 * Parses the uncertainty TOML text into an UncertaintyFile and refuses anything it cannot accept
 * by throwing InputError with the file path and, where known, a line. parseUncertaintyFile builds
 * a Reader that holds only the path. read parses the text, then checks the top-level keys, the
 * seed, the method, the inputs and finally the samples; samples comes last because its bounds
 * depend on how many entries were read. Each [inputs] entry gets its name parsed, its distribution
 * read before its other fields so that each field can be checked against it, and its parameters
 * checked as a whole. Relative values ("nominal", percentages) stay unresolved until
 * ParameterValue::resolve is given a pass value.
 */
#include "analysis/uncertainty_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>


#include "core/shortest.hpp"
#include "core/toml_text.hpp"
#include "core/input_error.hpp"

namespace {
using Entries = std::vector<std::pair<const toml::key*, const toml::node*>>;

// A node's line is where its source region begins; refusals that have no node pass 0 instead.
std::size_t lineOf(const toml::source_region& source) { return source.begin.line; }

// The entries of a table in the order the file writes them: toml++ keeps them sorted by key.
Entries inFileOrder(const toml::table& table) {
  Entries entries;
  for (const auto& [key, node] : table) entries.emplace_back(&key, &node);
  // Sorting by line and then column keeps keys that share a line in order, as in an inline table {
  // low = ..., high = ... }; stable_sort keeps the library's order for keys at the same position.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    const toml::source_position& pa = a.first->source().begin;
    const toml::source_position& pb = b.first->source().begin;
    return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
  });
  return entries;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The parameters a kind takes, in words: "mean, sd, and low and high to truncate it".
std::string parametersInWords(DistributionKind kind) {
  std::string words;
  // A comma goes before every name but the first, so a kind requiring mean and sd gives "mean,
  // sd".
  for (Parameter parameter : requiredParameters(kind)) {
    words += (words.empty() ? "" : ", ") + std::string(parameterName(parameter));
  }
  // The truncation clause is added only for kinds that take a mean or a median.
  if (takesParameter(kind, Parameter::kMean) || takesParameter(kind, Parameter::kMedian)) words += ", and low and high to truncate it";
  return words;
}

// "+10%", "-2.5%": a sign, digits with or without a decimal part, and the percent sign.
std::optional<double> signedPercentage(std::string_view text) {
  // At least three characters are needed for a sign, one digit and the percent sign, so "+%" and
  // "5%" are refused here.
  if (text.size() < 3 || (text.front() != '+' && text.front() != '-') || text.back() != '%') return std::nullopt;
  const std::string_view digits = text.substr(1, text.size() - 2);
  const std::size_t point = digits.find('.');
  const auto allDigits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The part before any point must be nonempty digits, and so must the part after a point when
  // there is one: "+10%" and "-2.5%" pass, while "+.5%", "+5.%" and "+1e2%" are refused.
  if (!allDigits(digits.substr(0, point)) || (point != std::string_view::npos && !allDigits(digits.substr(point + 1)))) return std::nullopt;
  // strtod now sees only digits and at most one point, so it reads the whole string; "-2.5%" gives
  // a magnitude of 2.5 and returns -2.5.
  const double magnitude = std::strtod(std::string(digits).c_str(), nullptr);
  return text.front() == '-' ? -magnitude : magnitude;
}

// Reads one file; every refusal names the file and, where there is one, the line.
class Reader {
 public:
  explicit Reader(std::string path) : path_(std::move(path)) {}

  UncertaintyFile read(std::string_view text) {
    // The steps below run in a fixed order, and readSamples must follow readInputs because it
    // bounds samples by file.inputs.size().
    const toml::table document = readTomlText(text, path_);
    UncertaintyFile file{.path = path_};
    checkTopLevelKeys(document);
    readSeed(document, file);
    readMethod(document, file);
    readInputs(document, file);
    readSamples(document, file);
    return file;
  }

 private:
  // Because refuse never returns, the callers can dereference a pointer right after a refuse
  // guarded by a null check.
  [[noreturn]] void refuse(std::size_t line, const std::string& reason) const { throw InputError(path_, line, reason); }

  void checkTopLevelKeys(const toml::table& document) const {
    for (const auto& [key, node] : inFileOrder(document)) {
      const std::string_view name = key->str();
      // Only these four names are accepted at the top level; the first unknown key in file order
      // is reported at its own line.
      if (name != "samples" && name != "seed" && name != "method" && name != "inputs")
        refuse(lineOf(key->source()), "unknown key " + quoted(name) + ": the file holds samples, seed, method and [inputs]");
    }
  }

  void readSeed(const toml::table& document, UncertaintyFile& file) const {
    const toml::node* node = document.get("seed");
    // A missing seed has no line to point at, so 0 is passed.
    if (node == nullptr) refuse(0, "seed is missing: give a fixed seed, such as seed = 20261213, so that the analysis can be repeated");
    const auto* seed = node->as_integer();
    // A float, a string or a negative integer is refused. A TOML integer cannot exceed the int64
    // maximum, which equals kLargestSeed, so no upper check is needed.
    if (seed == nullptr || seed->get() < 0)
      refuse(lineOf(node->source()), "seed must be a whole number from 0 to " + std::to_string(kLargestSeed));
    file.seed = static_cast<std::uint64_t>(seed->get());
  }

  void readMethod(const toml::table& document, UncertaintyFile& file) const {
    const toml::node* node = document.get("method");
    // method is optional: when it is absent, file.method keeps its default, Latin hypercube.
    if (node == nullptr) return;
    const auto* method = node->as_string();
    if (method != nullptr && method->get() == "lhs") {
      file.method = SamplingMethod::kLatinHypercube;
    } else if (method != nullptr && method->get() == "random") {
      file.method = SamplingMethod::kRandom;
    } else {
      refuse(lineOf(node->source()), "method must be \"lhs\" (Latin hypercube) or \"random\"");
    }
  }

  // Runs after the inputs, whose number bounds the count.
  void readSamples(const toml::table& document, UncertaintyFile& file) const {
    const toml::node* node = document.get("samples");
    if (node == nullptr) refuse(0, "samples is missing: how many samples to draw, such as samples = 10000");
    const auto* samples = node->as_integer();
    // samplesLine is stored in the file because planUncertainty's checkSampleCount refuses with it
    // again once the vents are known.
    file.samplesLine = lineOf(node->source());
    if (samples == nullptr) refuse(file.samplesLine, "samples must be a whole number");
    file.samples = samples->get();
    // Each entry is at least one input; a vent.* entry may be more once the vents are known.
    const auto entries = static_cast<std::int64_t>(file.inputs.size());
    // With 3 entries and kSamplesBeyondInputs of 10, at least 13 samples are needed, so samples =
    // 12 is refused.
    if (file.samples < entries + kSamplesBeyondInputs)
      refuse(file.samplesLine, "samples = " + std::to_string(file.samples) + " is too few: the analysis needs at least the number of inputs + " +
                                   std::to_string(kSamplesBeyondInputs) + ", here at least " + std::to_string(entries + kSamplesBeyondInputs));
    // Dividing avoids overflowing samples x entries. With 3 entries the bound is 50,000,000 / 3 =
    // 16,666,666 in integer division. entries is at least 1 here because readInputs refuses an
    // empty [inputs].
    if (file.samples > kMostSampledValues / entries)
      refuse(file.samplesLine, "samples = " + std::to_string(file.samples) + " is too many: samples x inputs may be at most " +
                                   std::to_string(kMostSampledValues) + ", here at most " + std::to_string(kMostSampledValues / entries) + " samples");
  }

  void readInputs(const toml::table& document, UncertaintyFile& file) const {
    const toml::node* node = document.get("inputs");
    if (node == nullptr) refuse(0, "[inputs] is missing: name at least one uncertain input");
    const toml::table* inputs = node->as_table();
    if (inputs == nullptr) refuse(lineOf(node->source()), "inputs must be a table: [inputs], then one line per uncertain input");
    // A missing, non-table or empty [inputs] is refused, so at least one entry is always read.
    if (inputs->empty()) refuse(lineOf(node->source()), "[inputs] names no input");
    // Each entry is checked against all the earlier ones before it is appended, so an overlap is
    // reported at the later entry's line.
    for (const auto& [key, value] : inFileOrder(*inputs)) {
      InputEntry entry = readEntry(*key, *value);
      refuseOverlap(file.inputs, entry);
      file.inputs.push_back(std::move(entry));
    }
  }

  InputEntry readEntry(const toml::key& key, const toml::node& node) const {
    InputEntry entry{.name = std::string(key.str()), .line = lineOf(key.source())};
    std::string why;
    // On failure, parseInputName leaves its reason in why, which becomes the refusal text below.
    const std::optional<InputPattern> input = parseInputName(entry.name, why);
    // vent.1.release_rate without quotes is three nested keys: vent, 1, release_rate.
    if (!input && entry.name == "vent" && node.is_table())
      refuse(entry.line, "write each vent's input name in quotes: \"vent.1.release_rate\" = { ... }");
    if (!input) refuse(entry.line, why);
    entry.input = *input;
    const toml::table* table = node.as_table();
    if (table == nullptr)
      refuse(entry.line, quoted(entry.name) + " must be a table, such as { distribution = \"uniform\", low = \"-10%\", high = \"+10%\" }");
    // The distribution is read first, wherever it stands in the table, because readField checks
    // each parameter name against it.
    entry.distribution = readDistribution(entry, *table);
    // Fields are read in file order, so the first bad field in the file is the one reported.
    for (const auto& [field, value] : inFileOrder(*table)) readField(entry, *field, *value);
    checkEntry(entry);
    return entry;
  }

  DistributionKind readDistribution(const InputEntry& entry, const toml::table& table) const {
    const toml::node* node = table.get("distribution");
    const std::string kinds = "normal, lognormal, uniform or triangular";
    if (node == nullptr) refuse(entry.line, quoted(entry.name) + " needs a distribution: " + kinds);
    const auto* name = node->as_string();
    // A distribution that is not a string yields no kind and gets the same refusal as an unknown
    // name.
    const std::optional<DistributionKind> kind = name != nullptr ? distributionNamed(name->get()) : std::nullopt;
    if (!kind) refuse(lineOf(node->source()), "unknown distribution: it must be " + kinds);
    return *kind;
  }

  void readField(InputEntry& entry, const toml::key& key, const toml::node& node) const {
    const std::string_view name = key.str();
    const std::size_t line = lineOf(node.source());
    // distribution was already taken by readDistribution, so it is skipped here.
    if (name == "distribution") return;
    if (name == "note") {
      const auto* note = node.as_string();
      if (note == nullptr) refuse(line, "note must be a text in quotes");
      entry.note = note->get();
      return;
    }
    if (name == "shared") {
      const auto* shared = node.as_boolean();
      // The vent.* check comes before the type check, so shared on a single-input entry is refused
      // whatever its value.
      if (!entry.input.everyVent) refuse(line, "shared applies only to a vent.* entry, which gives every vent a value");
      if (shared == nullptr) refuse(line, "shared must be true or false");
      entry.shared = shared->get();
      return;
    }
    const std::optional<Parameter> parameter = parameterNamed(name);
    // Unknown or foreign parameter names are refused at the key's line; faults in a value are
    // refused at the value's line.
    if (!parameter) refuse(lineOf(key.source()), "unknown key " + quoted(name) + " in " + quoted(entry.name));
    if (!takesParameter(entry.distribution, *parameter))
      refuse(lineOf(key.source()), quoted(name) + " is not a parameter of the " + std::string(distributionName(entry.distribution)) +
                                       " distribution, which takes " + parametersInWords(entry.distribution));
    // The value is stored in the slot indexed by the Parameter's enum value.
    entry.parameters[static_cast<std::size_t>(*parameter)] = readValue(entry, *parameter, node);
  }

  ParameterValue readValue(const InputEntry& entry, Parameter parameter, const toml::node& node) const {
    const std::size_t line = lineOf(node.source());
    const std::string name(parameterName(parameter));
    const bool spread = parameter == Parameter::kSd || parameter == Parameter::kGsd;
    // A TOML float is read directly; otherwise an integer is converted to double, so sd = 2 is
    // accepted like sd = 2.0.
    if (const auto number = node.value_exact<double>(); number || node.is_integer()) {
      const double value = number ? *number : static_cast<double>(*node.value_exact<std::int64_t>());
      // TOML allows inf and nan floats; they are refused here.
      if (!std::isfinite(value)) refuse(line, name + " must be a finite number");
      return {ParameterValue::Kind::kNumber, value, line};
    }
    // sd and gsd must be plain numbers; "nominal" and percentages are accepted only for the other
    // parameters.
    if (spread) refuse(line, name + " must be a number");
    const auto* text = node.as_string();
    // The 0.0 is only a placeholder; resolve supplies the pass value for kNominal.
    if (text != nullptr && text->get() == "nominal") return {ParameterValue::Kind::kNominal, 0.0, line};
    const std::optional<double> percent = text != nullptr ? signedPercentage(text->get()) : std::nullopt;
    if (!percent) refuse(line, name + " must be a number, \"nominal\" or a signed percentage of the nominal value such as \"+10%\"");
    // The percentage's form is checked first, then any percentage is refused for a temperature
    // quantity.
    if (isTemperature(entry.input.quantity))
      refuse(line, "a percentage of a temperature in degrees F means nothing: give " + name + " in degrees F or as \"nominal\"");
    return {ParameterValue::Kind::kPercent, *percent, line};
  }

  void checkEntry(const InputEntry& entry) const {
    // The first required parameter that is missing is reported at the entry's name.
    for (Parameter parameter : requiredParameters(entry.distribution)) {
      if (!entry.parameters[static_cast<std::size_t>(parameter)])
        refuse(entry.line, "the " + std::string(distributionName(entry.distribution)) + " distribution of " + quoted(entry.name) +
                               " needs " + std::string(parameterName(parameter)));
    }
    // Only absolute numbers get a value; a relative value is marked as given and is checked as a
    // number only after the plan resolves it against the pass.
    KnownParameters known;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
      const std::optional<ParameterValue>& value = entry.parameters[i];
      known[i].given = value.has_value();
      if (value && !value->relative()) known[i].value = value->number;
    }
    const std::optional<ParameterFault> fault =
        checkParameters(entry.distribution, known, entry.input.quantity, hardRange(entry.input.quantity));
    if (fault) {
      // A fault tied to one parameter points at that value's line; any other fault points at the
      // entry's name.
      const std::size_t line = fault->parameter ? entry.parameters[static_cast<std::size_t>(*fault->parameter)]->line : entry.line;
      refuse(line, quoted(entry.name) + ": " + fault->reason);
    }
  }

  // vent.* and vent.N of one quantity would give vent N two distributions.
  void refuseOverlap(const std::vector<InputEntry>& earlier, const InputEntry& entry) const {
    for (const InputEntry& other : earlier) {
      if (other.input.quantity != entry.input.quantity) continue;
      // With vent.*.release_rate given, vent.2.release_rate is refused. vent.1 and vent.2 of one
      // quantity can coexist, while the same vent given twice is refused. Entries of different
      // quantities never clash.
      if (other.input.everyVent || entry.input.everyVent || other.input.vent == entry.input.vent)
        refuse(entry.line, quoted(entry.name) + " is already given by " + quoted(other.name) + " (line " + std::to_string(other.line) + ")");
    }
  }

  std::string path_;
};
}  // namespace

// Example for kPercent: nominal 50 with "+10%" gives 50 x 110 / 100 = 55, and "-10%" gives 45.
double ParameterValue::resolve(double nominal) const {
  switch (kind) {
    case Kind::kNumber: return number;
    case Kind::kNominal: return nominal;
    // nominal x (100 + p) / 100 is exact where the product is: 4 at -98 % gives 0.08.
    case Kind::kPercent: return nominal * (100.0 + number) / 100.0;
  }
  // Reached only for a Kind outside the three cases above.
  return number;
}

// Each call builds a fresh Reader, so no state is shared between files.
UncertaintyFile parseUncertaintyFile(std::string_view text, const std::string& path) { return Reader(path).read(text); }

std::string ParameterValue::asWritten() const {
  if (kind == Kind::kNominal) return "nominal";
  // A value that is not below zero gets a leading '+', which gives the signed form that
  // signedPercentage reads back, such as "+10%".
  if (kind == Kind::kPercent) return (number < 0.0 ? "" : "+") + shortestDecimal(number) + "%";
  return shortestDecimal(number);
}
