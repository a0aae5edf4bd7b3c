/*
 * Checks ListReader on records made of a quoted name followed by numbers: which separators and
 * quotings it accepts, and how a record missing values carries on to the next line.
 */
#include "files/list_reader.hpp"

#include <gtest/gtest.h>

TEST(ListReader, ReadsNamesAndNumbersSetApartByBlanksOrOneComma) {
  struct Case {
    const char* line;
    bool good;
    const char* name;
    float second;
  };
  const Case cases[] = {
      {"'N  '      5.00E-02    2.50E+00", true, "N  ", 2.5f},
      {"  'NE', 0.05 ,2.5 trailing words", true, "NE", 2.5f},  // text after the last value is ignored
      {"'N''' 1 2", true, "N'", 2.0f},                        // two apostrophes stand for one
      {"N 0.05 2.5", false, "", 0},                           // no apostrophes
      {"'N' 0.05,,2.5", false, "", 0},                        // two commas: a missing value
      {"'N',,0.05 2.5", false, "", 0},
      {"'N'0.05 2.5", false, "", 0},                          // nothing between name and value
      {"'N' 1.02.0 2.5", false, "", 0},
      {"'N 0.05 2.5", false, "", 0},                          // no closing apostrophe
  };
  for (const Case& c : cases) {
    ListReader reader({c.line});
    // Each case reads one record with two values. A refused line gives an empty optional, so the
    // name and second value are checked only for good lines.
    const auto record = reader.read(true, 2);
    ASSERT_EQ(record.has_value(), c.good) << c.line;
    if (!c.good) continue;
    EXPECT_EQ(record->name, c.name) << c.line;
    EXPECT_EQ(record->values[1], c.second) << c.line;
  }
}

TEST(ListReader, ARecordShortOfValuesGoesOnWithTheNextLine) {
  ListReader reader(splitLines("'N' 0.05\r\n2.5 ignored\n'NNE' 0.1 3"));
  const auto first = reader.read(true, 2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->values[1], 2.5f);
  // lastLine gives the line the record ended on, here the one that supplied its second value.
  EXPECT_EQ(reader.lastLine(), "2.5 ignored");
  ASSERT_TRUE(reader.read(true, 2));
  // No line is left for a third record, so the read fails and endedEarly reports it.
  EXPECT_FALSE(reader.read(true, 2));
  EXPECT_TRUE(reader.endedEarly());
}
