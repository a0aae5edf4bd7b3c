/*
 * Runs the distances command: from a vents file and a receptors file it writes one distance file
 * per vent into an output directory, plus optional JSON, all or nothing. runDistances collects
 * options into DistanceOptions through setOption and checks the line with commandLineProblem. It
 * then surveys the receptors, and claimOutputs makes the directory and claims every file before
 * anything is written. The table goes to standard output unless --quiet, and CommandOutputs.finish
 * writes each file from producers and commits them together. OutputDirectory removes a directory
 * it made when the outputs were not kept, and an InputError or running out of memory gives every
 * output up.
 */
#include "run/distances_command.hpp"

#include <sys/stat.h>  // for lstat, mkdir
#include <unistd.h>    // for rmdir

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "core/exit_status.hpp"
#include "core/input_error.hpp"
#include "core/memory_reserve.hpp"
#include "core/text.hpp"
#include "files/files.hpp"
#include "run/command_support.hpp"
#include "run/dialogue.hpp"
#include "source/receptor_survey.hpp"
#include "source/receptor_survey_text.hpp"

namespace {
// noPage is non-empty, so setShared refuses --html with that text.
constexpr CommandHelp kHelp = {
    .name = "distances",
    .usage = "[OPTION]... VENTS.csv RECEPTORS.csv --output-dir DIR",
    .description =
        "Makes each vent's receptor distance file, which the second level reads (F at\n"
        "the distances question), from coordinates. VENTS.csv has a header and one row\n"
        "per vent: vent (1 to 999) and its position; RECEPTORS.csv a header and one row\n"
        "per receptor: name, kind (residence, school, business, office, farm or other)\n"
        "and its position. Both give positions alike, chosen by the header:\n"
        "latitude,longitude (WGS84 degrees); easting,northing (WGS84 UTM, with\n"
        "--utm-zone and --hemisphere); or x,y (metres on a local grid with y to true\n"
        "north, with --local-grid). In each of the 16 directions the nearest receptor\n"
        "gives the distance, written with 3 significant digits rounded down; a direction\n"
        "with none within --max-distance gets that distance.\n",
    .writes =
        "Writes DIR/vent-N.dat for each vent N (DIR is made if it is not there; each\n"
        "name new, and at most 40 characters, as the dialogue keeps file names), and for\n"
        "each vent the 16 directions and the nearest receptor of each kind on standard\n"
        "output; errors on standard error, the summary line last. The outputs are\n"
        "written whole or not at all.\n",
    .noPage = "--html: distances writes no page; --json FILE writes what it found as data",
};

// The summary line for every way the run can end without its outputs.
const std::string kNotWritten = "radovex: no distance files written";

// The name of vent N's distance file among the outputs, in messages.
std::string ventOption(int vent) { return "--output-dir (vent " + std::to_string(vent) + ")"; }

// --output-dir refuses an empty value and a second occurrence. The other options simply overwrite
// on repeat, and their values are checked later by distanceOptionsProblem. --max-distance must
// parse with decimalNumber. Names not listed here return "".
std::string setOption(DistanceOptions& options, std::string_view name, const std::string& value) {
  if (name == "output-dir") {
    if (value.empty()) return "option '--output-dir' needs a directory";
    if (!options.outputDir.empty()) return "option '--output-dir' given twice";
    options.outputDir = value;
    return {};
  }
  if (name == "utm-zone") options.utmZone = value;
  if (name == "hemisphere") options.hemisphere = value;
  if (name == "local-grid") options.localGrid = true;
  if (name == "max-distance") {
    const std::optional<double> metres = decimalNumber(value);
    if (!metres) return "--max-distance takes a distance in metres, not '" + value + "'";
    options.maxDistance = *metres;
  }
  return {};
}

// What is wrong with the command line beyond its options one by one, or "".
std::string commandLineProblem(const DistanceOptions& options, const CommandArguments& arguments) {
  if (const std::optional<std::string> problem = distanceOptionsProblem(options)) return *problem;
  // Option problems are reported before a wrong count of operands.
  if (arguments.operands.size() != 2) return "name the vents file and the receptors file, in that order";
  for (const std::string& file : arguments.operands) {
    // Both files are read now, so an unreadable one is a usage error before any directory or file
    // is made.
    const DataFileRead read = readDataFile(file, 1);
    if (!read.contents) return "cannot read '" + file + "': " + read.why;
  }
  return {};
}

// The output directory, made by this command when it was not there: removed again, if still
// empty, unless the outputs were kept.
class OutputDirectory {
 public:
  // Only a directory this object made is removed, and only when keep was not called. rmdir fails
  // on a non-empty directory, so files already in it stay.
  ~OutputDirectory() {
    if (made_ && !kept_) ::rmdir(name_.c_str());
  }
  // Makes `name` when it is not there: the problem, or "". A link is refused, as for any output.
  std::string make(const std::string& name) {
    name_ = name;
    while (name_.size() > 1 && name_.back() == '/') name_.pop_back();
    struct stat there {};
    // An existing directory is accepted without setting made_, so the destructor never removes it.
    if (::lstat(name_.c_str(), &there) == 0) {
      if (S_ISLNK(there.st_mode)) return "--output-dir: '" + name + "' is a link (nothing is written through a link)";
      if (!S_ISDIR(there.st_mode)) return "--output-dir: '" + name + "' is not a directory";
      return {};
    }
    // Mode 0777 is narrowed by the process umask.
    if (::mkdir(name_.c_str(), 0777) != 0) return "--output-dir: cannot make '" + name + "': " + std::strerror(errno);
    made_ = true;
    return {};
  }
  void keep() { kept_ = true; }

 private:
  std::string name_;
  bool made_ = false;
  bool kept_ = false;
};

std::string claimOutputs(CommandOutputs& outputs, OutputDirectory& directory, const ReceptorSurvey& survey,
                         const DistanceOptions& options, const CommandArguments& arguments) {
  // Inputs are held first, so an output that names an input file is refused.
  for (const std::string& file : arguments.operands) outputs.holdInput(file);
  // This runs before the directory is made, so a refused name leaves nothing behind. It checks the
  // file name of the last vent in the survey.
  if (const std::optional<std::string> problem = ventFileNameProblem(options.outputDir, survey.vents.back().vent)) {
    return *problem;
  }
  std::string problem = directory.make(options.outputDir);
  for (const VentSurvey& vent : survey.vents) {
    if (!problem.empty()) break;
    // The what is empty, so vent files are not named one by one through named; writtenLine
    // describes them instead. dataFile applies the dialogue's name length limit.
    problem = outputs.claim(ventOption(vent.vent), ventFileName(options.outputDir, vent.vent), "", true);
  }
  if (problem.empty() && !arguments.shared.jsonFile.empty()) {
    // The JSON file is called "survey" in the summary line.
    problem = outputs.claim("--json", arguments.shared.jsonFile, "survey", false);
  }
  return problem;
}

// The summary line of distance files written.
std::string writtenLine(const ReceptorSurvey& survey, const std::string& directory) {
  const std::size_t vents = survey.vents.size();
  const auto file = [](const VentSurvey& vent) { return "vent-" + std::to_string(vent.vent) + ".dat"; };
  std::string line = "radovex: distance files written to " + directory + " for " + std::to_string(vents) +
                     (vents == 1 ? " vent (" : " vents (");
  // Up to four vents are listed by name, and more as a range. For example, six vents numbered 1 to
  // 6 give "(vent-1.dat to vent-6.dat)".
  if (vents <= 4) {
    for (std::size_t i = 0; i < vents; ++i) line += (i == 0 ? "" : ", ") + file(survey.vents[i]);
  } else {
    line += file(survey.vents.front()) + " to " + file(survey.vents.back());
  }
  // Counts, over all vents, the directions with no receptor, which were given the maximum
  // distance.
  std::size_t empty = 0;
  for (const VentSurvey& vent : survey.vents) {
    for (const DirectionDistance& direction : vent.directions) empty += direction.receptor ? 0 : 1;
  }
  char metres[32];
  // %.10g prints 60000 as "60000" and drops trailing zeros.
  std::snprintf(metres, sizeof metres, "%.10g", survey.maxDistance);
  line += ")";
  if (empty > 0) {
    line += "; " + std::to_string(empty) + (empty == 1 ? " direction" : " directions") + " with no receptor within " +
            metres + " m";
  }
  return line;
}

std::vector<std::pair<std::string, OutputProducer>> producers(const ReceptorSurvey& survey) {
  std::vector<std::pair<std::string, OutputProducer>> made;
  for (const VentSurvey& vent : survey.vents) {
    // The producers capture the vent and the survey by reference. The survey lives in runDistances
    // until finish returns.
    made.emplace_back(ventOption(vent.vent), [&vent](TextSink& sink) { sink.write(surveyDistanceFileBytes(vent)); });
  }
  // The --json producer is always added, and finish skips it when --json was not claimed.
  made.emplace_back("--json", [&survey](TextSink& sink) { sink.write(surveyJson(survey)); });
  return made;
}
}  // namespace

std::span<const OptionRow> distancesOptions() {
  // Built once, on the first call, and kept for the program's life.
  static const std::vector<OptionRow> rows = withSharedOptions(
      {{"output-dir", 0, "DIR", "the directory of the distance files (made if not there)"},
       {"utm-zone", 0, "ZONE", "easting and northing are WGS84 UTM in zone ZONE (1 to 60)"},
       {"hemisphere", 0, "north|south", "the UTM zone's hemisphere, spelled out"},
       {"local-grid", 0, "", "x and y are metres on a local grid, y to true north"},
       {"max-distance", 0, "METRES", "the distance of a direction with no receptor within it\n(default 60000)"}},
      "write what it found as data (JSON) to the new file FILE", "not taken: distances writes no page");
  return rows;
}

int runDistances(int argc, char* argv[], std::FILE* out, std::FILE* err) {
  DistanceOptions options;
  const std::variant<CommandArguments, int> read = readCommandArguments(
      kHelp, distancesOptions(), argc, argv,
      [&options](std::string_view name, const std::string& value) { return setOption(options, name, value); }, out, err);
  // An int here means the help was written or the line was refused.
  if (const int* status = std::get_if<int>(&read)) return *status;
  const CommandArguments& arguments = std::get<CommandArguments>(read);
  if (const std::string problem = commandLineProblem(options, arguments); !problem.empty()) {
    return refuseCommandLine(problem, kHelp.name, err);
  }
  // Signals are handled only once the command line is accepted.
  handleSignals();
  OutputDirectory directory;  // outlives the outputs: emptied before it is removed
  CommandOutputs outputs(arguments.shared);
  try {
    const ReceptorSurvey survey = surveyReceptors(arguments.operands[0], arguments.operands[1], options);
    if (const std::string problem = claimOutputs(outputs, directory, survey, options, arguments); !problem.empty()) {
      return refuseCommandLine(problem, kHelp.name, err);
    }
    if (!arguments.shared.quiet) showFindings(surveyTable(survey), out, err);
    const int status = outputs.finish(producers(survey), kComplies, writtenLine(survey, options.outputDir), kNotWritten, err);
    // The directory is kept only on kComplies. With any other status, a directory this run made is
    // removed by the destructor if it is empty.
    if (status == kComplies) directory.keep();
    return status;
  } catch (const InputError& e) {
    sayProblem(e.what(), err);
    return outputs.giveUp(kDataRefused, kNotWritten, err);
  } catch (const std::bad_alloc&) {
    releaseSetAsideMemory();
    sayProblem("the program ran out of memory; no output was kept", err);
    return outputs.giveUp(kCouldNotGoOn, kNotWritten, err);
  }
}
