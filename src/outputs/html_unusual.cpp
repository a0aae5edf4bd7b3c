/*
 * Turns the run's record of unusual inputs into an HTML list. For each flag set, it writes the
 * flag's note, then the events that carry that flag. unusualEventText phrases each event from a
 * subject, the value with its unit, and what the warning kept. The text is built plain and escaped
 * with htmlText only where it enters markup.
 */
#include "outputs/html_unusual.hpp"

#include <cctype>

#include "core/directions.hpp"
#include "outputs/html_numbers.hpp"
#include "outputs/html_text.hpp"

namespace {
// A value that set a flag with its unit; a fraction needs none.
std::string valueText(Unusual flag, float value) {
  const std::string_view unit = UnusualInputs::unit(flag);
  // Any unit but "fraction" follows after a blank, as in "5000 m".
  return plainDecimal(value) + (unit == "fraction" ? "" : " " + std::string(unit));
}

// Whose value it was: a vent, a vent's receptor in one direction, or a wind rose direction; empty
// for a value of the whole run.
std::string subject(const UnusualEvent& event) {
  const std::string vent = event.IVENT > 0 ? "Vent " + std::to_string(event.IVENT) : "";
  // A direction outside 1 to 16 means the event has none, which leaves only the vent, or nothing
  // for a value of the whole run.
  if (event.direction < 1 || event.direction > 16) return vent;
  if (event.windRoseEntry()) return "Wind from the " + std::string(shortName(directionName(DIRNAM, event.direction)));
  const std::string toward = "receptor toward the " + std::string(shortName(directionName(DWNNAM, event.direction)));
  return vent.empty() ? toward : vent + ", " + toward;
}

// The value, and after a warning what the question kept.
std::string outcome(const UnusualEvent& event) {
  const std::string value = valueText(event.flag, event.value);
  if (!event.warned) return value;
  if (!event.kept) return "warned at " + value;
  // The floats are compared exactly, so a kept value that differs at all is reported as changed.
  if (*event.kept == event.value) return "warned at " + value + ", kept";
  return "warned at " + value + ", changed to " + valueText(event.flag, *event.kept);
}
}  // namespace

std::string unusualEventText(const UnusualEvent& event) {
  const std::string who = subject(event);
  std::string text = outcome(event);
  if (who.empty()) {
    // With no subject the phrase opens the sentence, so "warned at ..." becomes "Warned at ...".
    // outcome always yields text, so front() has a character to change.
    text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
  }
  return who + ": " + text;
}

std::string unusualSection(const UnusualInputs& UNUSL) {
  std::string items;
  // Flags are taken as the enumerators 1 through the number of notes, so the list follows flag
  // order, and the events of one flag keep their stored order.
  for (int k = 1; k <= static_cast<int>(kUnusualNotes.size()); ++k) {
    const auto flag = static_cast<Unusual>(k);
    if (!UNUSL.isSet(flag)) continue;
    std::string events;
    for (const UnusualEvent& event : UNUSL.events) {
      if (event.flag == flag) events += "<li>" + htmlText(unusualEventText(event)) + ".</li>\n";
    }
    items += "<li>" + htmlText(UnusualInputs::note(flag)) +
             (events.empty() ? "" : "\n<ul class=\"unusual-events\">\n" + events + "</ul>\n") + "</li>\n";
  }
  return "<section id=\"unusual\">\n<h2>Inputs outside the usual range</h2>\n" +
         (items.empty() ? std::string("<p>None.</p>\n")
                        : "<p>Each note as the report writes it, and under it each value that set it: a value the "
                          "program warned about, with the value the answer then kept, or a value found outside the "
                          "usual range once entered.</p>\n<ul class=\"unusual\">\n" + items + "</ul>\n") +
         "</section>\n";
}
