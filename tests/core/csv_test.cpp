#include "core/csv.hpp"

#include <gtest/gtest.h>

#include "core/text.hpp"

TEST(Csv, SplitsFieldsQuotedOrNot) {
  struct Case {
    const char* line;
    char separator;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,b,c", ',', {"a", "b", "c"}},
      {" a , b ,c ", ',', {"a", "b", "c"}},                  // blanks around fields are not data
      {"a,,c,", ',', {"a", "", "c", ""}},                    // empty fields, also the last
      {"\"x, y\",2", ',', {"x, y", "2"}},                    // the separator inside quotes is data
      {"\"say \"\"hi\"\"\" ; 3", ';', {"say \"hi\"", "3"}},  // a doubled quote is one quote
      {"\" padded \"", ',', {" padded "}},                   // blanks inside quotes stay
      {"", ',', {""}},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto fields = splitCsvLine(c.line, c.separator, why);
    ASSERT_TRUE(fields.has_value()) << c.line << ": " << why;
    EXPECT_EQ(*fields, c.fields) << c.line;
  }
}

TEST(Csv, RefusesBrokenQuotes) {
  for (const char* line : {"\"open,b", "\"closed\"x,b", "a,\"b\" c"}) {
    std::string why;
    EXPECT_FALSE(splitCsvLine(line, ',', why).has_value()) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
}

TEST(Csv, DetectsTheSeparatorOutsideQuotes) {
  EXPECT_EQ(detectSeparator("time;dir;speed"), ';');
  EXPECT_EQ(detectSeparator("time,dir,speed"), ',');
  EXPECT_EQ(detectSeparator("\"a;b;c\",d"), ',');  // semicolons inside quotes do not count
  EXPECT_EQ(detectSeparator("single"), ',');
}

TEST(Text, SkipsAByteOrderMarkOnlyAtTheStart) {
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB\xBFvent,x"), "vent,x");
  EXPECT_EQ(withoutByteOrderMark("vent,\xEF\xBB\xBFx"), "vent,\xEF\xBB\xBFx");
  EXPECT_EQ(withoutByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}
