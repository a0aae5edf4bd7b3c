// The recurring moments of the dialogue and the two question patterns every question follows.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "core/unusual.hpp"

/// A text at a screen position.
struct ScreenText {
  int row;
  int col;
  std::string text;
};

/// Shows each text at its position with PSTRING.
void showTexts(Console& con, const std::vector<ScreenText>& texts);

/// Asks yes or no with its prompt at row IROW; true for yes. `label` names the question.
bool YESNO(Console& con, int IROW, const std::string& label);
/// Shows the help on how numbers may be typed.
void INPERR(Console& con);
/// Tells the user that the file FNAME cannot be found.
void FILERR(Console& con, const std::string& FNAME);

/// The typed values a limit catches: those between `low` and `high`, each end caught or not.
struct Caught {
  float low = -std::numeric_limits<float>::infinity();
  bool lowIncluded = false;
  float high = std::numeric_limits<float>::infinity();
  bool highIncluded = false;

  bool operator()(float value) const;
};
/// Values below x.
Caught below(float x);
/// Values at or below x.
Caught atOrBelow(float x);
/// Values above x.
Caught above(float x);
/// Values at or above x.
Caught atOrAbove(float x);
/// Values strictly between a and b.
Caught between(float a, float b);

/// A hard limit: a value it catches is refused with its message lines and the bell.
struct HardLimit {
  Caught caught;
  std::vector<ScreenText> message{};
};

/// A hard limit whose one-line message stands on row 23 at column `col`, where the questions
/// show their errors.
HardLimit refuse(Caught caught, std::string message, int col = 8);

/// A soft limit: a value it catches draws a warning and the offer to change it.
struct SoftLimit {
  Caught caught;
  std::string warning;
  std::optional<Unusual> flag;  // set when the warning is shown
};

/// The limits of one numeric question, in the order they are tested.
struct ValueLimits {
  std::vector<HardLimit> hard{};
  std::optional<SoftLimit> low{};
  std::optional<SoftLimit> high{};

  /// The first hard limit that catches value, if any.
  const HardLimit* refusing(float value) const;
};

/// The offer of a default value, on a cleared screen, before the question itself.
struct DefaultOffer {
  float value;
  std::vector<ScreenText> texts;  // the default text and "Do you want to use the DEFAULT value?"
  int yesNoRow;
};

/// The validated-value prompt: one numeric question as data.
struct ValueQuestion {
  std::string label{};  // names the question in kept answers, e.g. "Vent 2: release height (meters)"
  int IVENT = 0;        // the vent the value belongs to, for the unusual-input events; 0 for none
  std::optional<DefaultOffer> offer{};
  std::vector<ScreenText> prompt{};             // shown each time; the cursor ends after the last
  std::optional<std::pair<int, int>> cursor{};  // where the answer is typed, when not after the prompt
  int clearFrom = 0;                            // first row cleared after each read
  ValueLimits limits{};
  int warningRow = 0;
  bool compact = false;        // warning and question on one row, yes/no two rows below
  bool blankWarnings = false;  // blank the warning and question rows after the answer
};

/// Asks until a value passes the hard limits and, where warned, the user keeps it. A question
/// whose soft limits name flags sets them in UNUSL when it warns, with the value warned about
/// and, once the question ends, the value kept.
float askValue(Console& con, const ValueQuestion& q, UnusualInputs& UNUSL);
/// The same for a question whose soft limits set no flag.
float askValue(Console& con, const ValueQuestion& q);

/// The letter-choice prompt: one answer given as one letter or digit.
struct ChoiceQuestion {
  std::string label;               // names the question in kept answers
  std::vector<ScreenText> prompt;  // shown each time; the cursor ends after the last
  int clearFrom = 0;
  std::string accepted;            // accepted characters; case does not matter
  ScreenText error;                // shown at row 23 with the bell on any other answer
};

/// Asks until the first character of the answer is accepted; returns it as typed.
char askChoice(Console& con, const ChoiceQuestion& q);

/// Reads a text answer of n characters on a row of its own: a blank at (row, 8) clears the row,
/// the answer is typed from (row, col); the start of the line, blank-padded. Any text is taken.
std::string askText(Console& con, int row, int col, std::size_t n, const std::string& label);

/// Reads a line and keeps its first n characters, blank-padded; the caller judges it.
std::string readText(Console& con, std::size_t n, const std::string& label);

/// The label of a per-vent question: "Vent 2: release height (meters)".
std::string ventLabel(int IVENT, const std::string& question);

/// The screen title of a vent's questions when there are several vents: «ENTER DATA FOR VENT   2.».
std::string ventTitle(int IVENT);
