#include "meteo/wind_rose.hpp"

#include "core/edit.hpp"
#include "console/prompts.hpp"

namespace {

// The label index 0, 1 or 2 for IUNITS; anything but 1 and 2 counts as knots.
std::size_t unitIndex(int IUNITS) { return (IUNITS == 1 || IUNITS == 2) ? static_cast<std::size_t>(IUNITS - 1) : 2; }

// Shows "Wind FROM: " and the direction name on row 15, above the frequency and speed questions.
void showDirection(Console& con, int k) {
  con.CLRROW(15);
  con.PSTRING(15, 8, "Wind FROM: " + std::string(directionName(DIRNAM, k)) + "   ");
}

// Asks the frequency and the speed of direction k, as the entry and the correction both do.
void askDirection(Console& con, WindRose& rose, int k) {
  showDirection(con, k);
  const std::string_view from = shortName(directionName(DIRNAM, k));
  rose.FREQ[static_cast<std::size_t>(k - 1)] = GETFREQ(con, from);
  con.CLRROW(17);
  rose.SPEED[static_cast<std::size_t>(k - 1)] = GETSPEED(con, rose.IUNITS, from);
}

// The compact question on row 17 shared by the frequency and the speed.
ValueQuestion row17Question(const std::string& label, const std::string& prompt, const ValueLimits& limits) {
  return {.label = label,
          .prompt = {{17, 8, prompt}}, .clearFrom = 18, .limits = limits, .warningRow = 19, .compact = true};
}

// CALM plus the 16 frequencies, added in that order in single precision.
float frequencySum(const WindRose& rose) {
  float SUM = rose.CALM;
  for (float f : rose.FREQ) SUM += f;
  return SUM;
}

// One review table cell group: number, name, frequency and speed of direction i.
std::string reviewColumns(const WindRose& rose, int i) {
  const auto k = static_cast<std::size_t>(i - 1);
  return edit::I(i, 2) + " " + std::string(directionName(DIRNAM, i)) + edit::X(4) + edit::F(rose.FREQ[k], 5, 3) +
         edit::X(4) + edit::F(rose.SPEED[k], 6, 1) + edit::X(2);
}

// Clears the screen and shows the wind rose with its headings from row 0.
void showReview(Console& con, const WindRose& rose) {
  con.CLRSCR();
  const std::string label(reviewUnitLabel(rose.IUNITS));
  con.PSTRING(0, 0, " Percent calm: " + edit::F(rose.CALM, 5, 3));
  con.PSTRING(1, 0, "   Wind             Speed     |     Wind             Speed  ");
  con.PSTRING(2, 0, "   FROM Frequency (" + label + ")  |  " + "   FROM Frequency (" + label + ")");
  con.PSTRING(3, 0, "   ---- --------- ----------  |     ---- --------- ----------");
  for (int i = 1; i <= 8; ++i) con.PSTRING(3 + i, 0, reviewColumns(rose, i) + "   |  " + reviewColumns(rose, i + 8));
}

// Asks which value to change: 0 for the calm, 1 to 16 for a direction.
int askCorrection(Console& con) {
  // The yes/no prompt of the review is blanked first, on every asking.
  const ValueQuestion q{.label = "wind rose: value to change (0-16)",
                        .prompt = {{15, 8, std::string(28, ' ')},
                                   {13, 8, "Type in the NUMBER of the one you want to change (0 for calm): "}},
                        .clearFrom = 14,
                        .limits = roseEntryLimits()};
  return static_cast<int>(askValue(con, q));
}

}  // namespace

const ValueLimits& calmLimits() {
  static const ValueLimits kLimits{
      .hard = {refuse(below(0.0f), "*** The percentage calm must not be less than zero.", 0),
               refuse(atOrAbove(1.0f), "*** The percentage calm must be less than 1.0.", 0)}};
  return kLimits;
}

const ValueLimits& frequencyLimits() {
  // The wind rose flags follow the final values (METIN), so the warnings set none.
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.01f), "*** The frequency must be greater than 0.01", 0)},
      .low = SoftLimit{below(0.02f), "That is a very LOW frequency.", std::nullopt},
      .high = SoftLimit{above(0.2f), "That is a very HIGH frequency.", std::nullopt}};
  return kLimits;
}

const ValueLimits& roseSpeedLimits() {
  static const ValueLimits kLimits{
      .hard = {refuse(atOrBelow(0.1f), "*** The wind speed must be greater than 0.1", 0)},
      .low = SoftLimit{below(1.0f), "That is a very LOW wind speed.", std::nullopt},
      .high = SoftLimit{above(8.0f), "That is a very HIGH wind speed.", std::nullopt}};
  return kLimits;
}

const ValueLimits& roseEntryLimits() {
  // The integer part, cut toward zero, must lie in 0..16: -0.5 is 0 and 16.5 is 16.
  constexpr const char* kMessage = "*** NUMBER must be between 0 and 16.";
  static const ValueLimits kLimits{.hard = {refuse(atOrBelow(-1.0f), kMessage, 0), refuse(atOrAbove(17.0f), kMessage, 0)}};
  return kLimits;
}

std::string_view reviewUnitLabel(int IUNITS) {
  static constexpr std::string_view kLabels[] = {"meters/s", "miles/hr", " knots  "};
  return kLabels[unitIndex(IUNITS)];
}

void GETWRK(Console& con, WindRose& rose) {
  con.CLRSCR();
  con.PSTRING(5, 8, "I need some information identifying the wind rose.");
  con.PSTRING(6, 8, "You may enter up to 48 characters in response to each prompt.");
  static const char* const kPrompts[] = {
      "Type in the source of wind rose data: ", "Type in the dates covered by the wind rose: ",
      "Type in the location of the measurments: ", "Type in the distance from the wind rose to your facility: "};
  static const char* const kLabels[] = {"wind rose: source of the data", "wind rose: dates covered",
                                        "wind rose: location of the measurements", "wind rose: distance to the facility"};
  for (int i = 0; i < 4; ++i) {
    con.PSTRING(8 + 4 * i, 8, kPrompts[i]);
    rose.WRID[static_cast<std::size_t>(i)] = askText(con, 10 + 4 * i, 9, 48, kLabels[i]);
  }
  con.CLRSCR();
  rose.IUNITS = GETUNITS(con);
  con.CLRSCR();
  rose.CALM = GETCALM(con, 7);
  con.CLRSCR();
  con.PSTRING(1, 8, "As I give you each direction, please type in:");
  con.PSTRING(3, 8, "   1) the FREQUENCY the wind blows FROM that direction, and");
  con.PSTRING(4, 8, "                                   ---- ");
  con.PSTRING(5, 8, "   2) its average SPEED from that direction.");
  for (int k = 1; k <= 16; ++k) {
    askDirection(con, rose, k);
    con.CLRROW(17);
  }
}

int GETUNITS(Console& con) {
  con.CLRROW(9);
  const ChoiceQuestion q{"wind rose: speed unit (1-3)",
                         {{9, 8, "What UNITS are the wind rose speeds in:"},
                          {11, 8, "    1) meters/second"},
                          {12, 8, "    2) miles/hour"},
                          {13, 8, "    3) knots"},
                          {15, 8, "Enter a 1, 2, or 3: "}},
                         16,
                         "123",
                         {23, 0, "*** Please type a 1, 2, or 3."}};
  return askChoice(con, q) - '0';
}

float GETCALM(Console& con, int ROW) {
  const ValueQuestion q{.label = "wind rose: calm",
                        .prompt = {{ROW, 8, "Please type in the percentage CALM (ex. .125 for 12.5%): "}},
                        .clearFrom = ROW + 1,
                        .limits = calmLimits()};
  return askValue(con, q);
}

float GETFREQ(Console& con, std::string_view from) {
  return askValue(con, row17Question("wind rose: frequency from " + std::string(from),
                                     "Please type in the FREQUENCY (ex. .125 for 12.5%): ", frequencyLimits()));
}

float GETSPEED(Console& con, int IUNITS, std::string_view from) {
  // The limits apply to the number as typed, in the unit the user chose.
  const std::string unit(shortName(UNAME(IUNITS)));
  return askValue(con, row17Question("wind rose: speed from " + std::string(from) + " (" + unit + ")",
                                     "Please type in the wind SPEED (" + unit + "): ", roseSpeedLimits()));
}

void CHECKWR(Console& con, WindRose& rose) {
  rose.MODIFD = false;
  for (;;) {
    showReview(con, rose);
    const float SUM = frequencySum(rose);
    if (SUM < 0.99f || SUM > 1.01f) {
      con.BEEP();
      con.PSTRING(22, 8, "*** CALM plus FREQUENCIES sum to: " + edit::F(SUM, 5, 3));
      con.PSTRING(23, 0, "*** Please correct frequencies so sum is between 0.99 and 1.01");
    } else {
      con.PSTRING(13, 8, "Are the above values OK?");
      if (YESNO(con, 15, "wind rose: values OK? (Y/N)")) return;
    }
    rose.MODIFD = true;
    const int n = askCorrection(con);
    if (n == 0) {
      rose.CALM = GETCALM(con, 15);
    } else {
      askDirection(con, rose, n);
    }
  }
}
