// Tests of the free-form number reader: which lines hold a number, and which float they give.
#include "console/number_reader.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace {

using namespace std::string_view_literals;

TEST(NumberReaderTest, AcceptedLines) {
  const struct {
    std::string_view line;
    float value;
  } cases[] = {
      // Every form the input-error help lists as acceptable.
      {".001", 0.001f},
      {"1.E-3", 0.001f},
      {"1E-3", 0.001f},
      {"1000.", 1000.0f},
      {"1000", 1000.0f},
      {"1E3", 1000.0f},
      {"1.E3", 1000.0f},
      {"1.E+3", 1000.0f},
      {"1E+3", 1000.0f},
      // Signs, lower-case e, blanks and tabs around the number.
      {"-0.5", -0.5f},
      {" +2.5e+1 ", 25.0f},
      {"\t 7 \t", 7.0f},
      {"5.", 5.0f},
      {".5", 0.5f},
      {"001", 1.0f},
      {"0", 0.0f},
      {"0e99999", 0.0f},  // zero stays zero whatever its exponent
      // The float nearest to the decimal.
      {"0.1", 0.1f},
      {"10.04", 10.04f},
      {"3.4028235e38", 3.4028235e38f},  // rounds to the largest float
      {"1e-40", 1e-40f},                // a subnormal float is still a number
      {"8e-46", 1.4e-45f},              // rounds up to the smallest float
  };
  for (const auto& c : cases) {
    const NumberRead read = readNumber(c.line);
    EXPECT_EQ(read.status, 0) << "'" << c.line << "'";
    EXPECT_EQ(read.value, c.value) << "'" << c.line << "'";
  }
}

TEST(NumberReaderTest, NegativeZeroKeepsItsSign) {
  const NumberRead read = readNumber("-0");
  EXPECT_EQ(read.status, 0);
  EXPECT_TRUE(std::signbit(read.value));
}

TEST(NumberReaderTest, RefusedLines) {
  const std::string_view lines[] = {
      "", "   ", "\t",                           // nothing typed
      ".", "-", "+.", "E3", ".E3",               // no digit in the mantissa
      "1E", "1E+", "1e-",                        // no digit in the exponent
      "1,000", "10 m", "1 2", "1X10-3", "1X10+3",  // more than one number
      "1d3", "nan", "inf", "-infinity", "0x10",  // other notations
      "+-1", "--1", "1..2", "1.2.3", "1E3.5", "1E3E4",
      "1\n", "1\r", "\xC2\xB5" "1", "1\xA0",     // other bytes, inside or after the number
      "3.4028236e38", "-1e39", "1e99999999999",  // beyond the largest float
      "1e-50", "7e-46",                          // a nonzero value that would read as zero
  };
  for (const std::string_view line : lines) {
    EXPECT_EQ(readNumber(line).status, 1) << "'" << line << "'";
  }
  // A NUL byte is not a blank either.
  EXPECT_EQ(readNumber("1\0"sv).status, 1);
}

}  // namespace
