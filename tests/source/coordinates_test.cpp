#include "source/coordinates.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/input_error.hpp"

TEST(Coordinates, TheHeaderChoosesTheFormInAnyOrderAndCase) {
  struct Case {
    const char* contents;
    CoordinateForm form;
    double first;
    double second;
  };
  // A position is stored as (first, second) in the form's own order: latitude then longitude,
  // easting then northing, x then y, whatever the column order. So the quoted local-grid row with
  // x -1e3 and y +20 gives -1000 and 20; quoting, a plus sign and an exponent do not stop a field
  // from reading as a number.
  const Case cases[] = {
      {"vent,latitude,longitude\n1,35.5,-107.25\n", CoordinateForm::kLatitudeLongitude, 35.5, -107.25},
      {"Longitude , VENT, Latitude\r\n-107.25,1,35.5\r\n", CoordinateForm::kLatitudeLongitude, 35.5, -107.25},
      {"\xEF\xBB\xBFvent,easting,northing\n1,712345.5,3934567\n", CoordinateForm::kUtm, 712345.5, 3934567},
      {"\"y\",\"vent\",\"x\"\n\"+20\",\"1\",\"-1e3\"\n", CoordinateForm::kLocalGrid, -1000, 20},
  };
  for (const Case& c : cases) {
    const VentTable table = readVents(c.contents, "V.csv");
    EXPECT_EQ(table.form, c.form) << c.contents;
    ASSERT_EQ(table.vents.size(), 1u) << c.contents;
    EXPECT_EQ(table.vents[0].vent, 1);
    // Exact equality is fine here because every expected value converts to a double without
    // rounding.
    EXPECT_EQ(table.vents[0].position.first, c.first) << c.contents;
    EXPECT_EQ(table.vents[0].position.second, c.second) << c.contents;
  }
}

TEST(Coordinates, ReadsRowsWithTheirLineNumbersPastBlankLines) {
  const VentTable vents = readVents("\nvent,x,y\n\n12,0,0\n  \n3,5,5", "V.csv");
  EXPECT_EQ(vents.headerLine, 2u);
  ASSERT_EQ(vents.vents.size(), 2u);
  EXPECT_EQ(vents.vents[0].vent, 12);
  EXPECT_EQ(vents.vents[0].line, 4u);
  EXPECT_EQ(vents.vents[1].line, 6u);  // the last line needs no line end
}

TEST(Coordinates, ReadsReceptorsOfEveryKind) {
  // The first name is quoted so its comma stays inside the field. Kind names are matched whatever
  // their case.
  const ReceptorTable table = readReceptors(
      "name,kind,latitude,longitude\n"
      "\"Ortiz, house\",Residence,35,-107\n"
      "School\x07No 2,SCHOOL,35,-107\n"
      "Mill,business,35,-107\n"
      "Office,office,35,-107\n"
      "Farm,farm,35,-107\n"
      "Well,other,35,-107\n",
      "R.csv");
  ASSERT_EQ(table.receptors.size(), 6u);
  EXPECT_EQ(table.receptors[0].name, "Ortiz, house");
  EXPECT_EQ(table.receptors[1].name, "School No 2");  // a control byte cannot act where the name is shown
  const ReceptorKind kinds[] = {ReceptorKind::kResidence, ReceptorKind::kSchool, ReceptorKind::kBusiness,
                                ReceptorKind::kOffice,    ReceptorKind::kFarm,   ReceptorKind::kOther};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(table.receptors[i].kind, kinds[i]) << i;
  EXPECT_TRUE(readReceptors("name,kind,x,y\n", "R.csv").receptors.empty());  // no receptor at all is allowed
}

TEST(Coordinates, RefusesWhatItCannotUseWithTheLineAndReason) {
  // Each reader is wrapped so both can share one case table; the result is discarded because only
  // the thrown error is checked.
  const auto vents = [](const std::string& contents) { readVents(contents, "V.csv"); };
  const auto receptors = [](const std::string& contents) { readReceptors(contents, "R.csv"); };
  struct Case {
    std::function<void(const std::string&)> read;
    std::string contents;
    std::size_t line;
    std::string reason;
  };
  const std::string header = "vent,latitude,longitude\n";
  const std::string receptorHeader = "name,kind,x,y\n";
  const Case cases[] = {
      {vents, "", 0, "the file is empty"},
      {vents, " \r\n", 0, "the file is empty"},
      {vents, header, 0, "the file names no vent"},
      {vents, "vent,lat,lon\n1,2,3\n", 1, "unknown column 'lat'"},
      {vents, "latitude,longitude\n", 1, "no column 'vent'"},
      {vents, "vent,latitude,x\n", 1, "names latitude without longitude"},
      {vents, "vent,x,y,latitude,longitude\n", 1, "more than one kind of coordinates"},
      {vents, "vent\n", 1, "names no coordinates"},
      {vents, "vent,x,X,y\n", 1, "the column 'x' is named twice"},
      {vents, "vent,\"x,y\n", 1, "not closed"},
      {vents, header + ",35,-107\n", 2, "the vent number is missing"},
      {vents, header + "0,35,-107\n", 2, "the vent number '0' is not a whole number from 1 to 999"},
      {vents, header + "1000,35,-107\n", 2, "'1000' is not a whole number"},
      {vents, header + "1.5,35,-107\n", 2, "'1.5' is not a whole number"},
      {vents, header + "1,35,-107\n\n2,35,-107\n1,36,-107\n", 5, "vent 1 is repeated (first on line 2)"},
      {vents, header + "1,35,-107,0\n", 2, "4 fields where the header names 3"},
      {vents, header + "1,35\n", 2, "2 fields where the header names 3"},
      {vents, header + "1,90.5,-107\n", 2, "the latitude '90.5' is out of range (-90 to 90)"},
      {vents, header + "1,35,-180.01\n", 2, "the longitude '-180.01' is out of range (-180 to 180)"},
      {vents, header + "1,35N,-107\n", 2, "the latitude '35N' is not a number"},
      {vents, header + "1,35,nan\n", 2, "the longitude 'nan' is not a number"},
      {vents, header + "1,inf,-107\n", 2, "the latitude 'inf' is not a number"},
      {vents, header + "1,\"35,5\",-107\n", 2, "the latitude '35,5' is not a number"},
      {vents, header + "1,35,\n", 2, "the longitude is missing"},
      {vents, "vent,x,y\n1,1e8,0\n", 2, "the x '1e8' is out of range"},
      {vents, "vent,easting,northing\n1,7e5,1e400\n", 2, "the northing '1e400' is not a number"},
      {receptors, receptorHeader + "Ranch,ranch,1,2\n", 2, "unknown kind 'ranch'"},
      {receptors, receptorHeader + ",farm,1,2\n", 2, "the receptor's name is missing"},
      {receptors, "name,x,y\n", 1, "no column 'kind'"},
      {receptors, receptorHeader + "Ranch,farm,1\n", 2, "3 fields where the header names 4"},
  };
  for (const Case& c : cases) {
    try {
      c.read(c.contents);
      // Reached only when the reader returned instead of throwing.
      ADD_FAILURE() << "accepted: " << c.contents;
    } catch (const InputError& error) {
      EXPECT_EQ(error.line(), c.line) << c.contents << "\n" << error.what();
      EXPECT_NE(error.reason().find(c.reason), std::string::npos) << c.contents << "\n" << error.what();
    }
  }
}

TEST(Coordinates, ARefusalNamesTheFile) {
  try {
    readVents("vent,x,y\n1,a,0\n", "site/VENTS.csv");
    FAIL() << "accepted";
  } catch (const InputError& error) {
    EXPECT_STREQ(error.what(), "site/VENTS.csv:2: the x 'a' is not a number");
  }
}
