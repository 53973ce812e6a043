/*
 * Checks how header texts choose a column for each role. findRoleColumn, whether given bare
 * headers or TableRows, matches each role's lower-case names after trimming blanks and folding
 * only ASCII case. It tries the names in list order, not the columns in order. roleNames and
 * namesRole must agree and keep the five lists apart, and the projected argument narrows latitude
 * and longitude to grid names. resolveRoles instead takes a selected header by exact equality and
 * falls back to column 0. findTimeColumns picks either one timestamp column or a date with its
 * time of day.
 */
#include "kml/roles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kml_test_support.h"
#include "table/row_source.h"
#include "table/table.h"

namespace {

using kml::Role;

// Kept in the order of each case's expected slots and of the lists in the second test, so index i
// names the same role in every loop below.
constexpr Role kRoles[] = {Role::Latitude, Role::Longitude, Role::Altitude, Role::Description, Role::Colour};

// Name order beats column order: over ID and Name the description takes Name (column 1), since
// name comes before id in its list, and over N and Lat the latitude takes Lat. A header equal to
// its own column's letter is passed over: E at column 4 names nothing, while E at column 5 is the
// longitude.
TEST(RoleNamesTest, EachRoleFindsTheColumnOfItsFirstNameThatHeadsOne) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    // latitude, longitude, altitude, description, colour; -1: none
    int expected[5];
  };
  const Case cases[] = {
      {"Italian survey", {"Punto", "Latitudine", "Longitudine", "Quota", "Descrizione", "Colore"}, {1, 2, 3, 4, 5}},
      {"English, mixed case", {"ID", "Name", "LAT", "Long", "Elevation", "Colour"}, {2, 3, 4, 1, 5}},
      {"a point number headed N", {"N", "Lat", "Lon", "E"}, {1, 2, -1, -1, -1}},
      {"the point number alone", {"Punto", "Nord", "Est"}, {1, 2, -1, 0, -1}},
      {"short forms", {"n", "e", "h", "desc", "color"}, {0, 1, 2, 3, 4}},
      {"grid coordinates", {"Nord", "Est", "Z"}, {0, 1, 2, -1, -1}},
      {"x and y", {"x", "y", "alt"}, {1, 0, 2, -1, -1}},
      {"blanks around", {" lat ", "\tLon", "quote\t"}, {0, 1, 2, -1, -1}},
      {"the first of two", {"Lat", "Latitude", "Lon", "lng"}, {0, 2, -1, -1, -1}},
      {"near misses", {"Latitudini", "La t", "lonx", "quota2", "colori", "nomi"}, {-1, -1, -1, -1, -1}},
      {"non-ASCII case is not folded", {"LATİTUDE", "ÉST"}, {-1, -1, -1, -1, -1}},
      {"empty headers", {"", " "}, {-1, -1, -1, -1, -1}},
      {"no columns", {}, {-1, -1, -1, -1, -1}},
      // The letters a new table gives name no role, though "N" over another column does.
      {"new table letters", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N"}, {-1, -1, -1, -1, -1}},
      {"a letter moved", {"N", "B", "C"}, {0, -1, -1, -1, -1}},
      {"a letter name passed over, the same name after it", {"Lat", "B", "C", "D", "E", "E"}, {0, 5, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the headers matter here, so the table has no rows.
    const table::Table t = kml_test::makeTable(c.headers, {});
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // A -1 in a case row stands for no column, compared as std::nullopt.
      std::optional<int> expected = c.expected[i] < 0 ? std::nullopt : std::optional<int>(c.expected[i]);
      // Both overloads, over plain headers and over a table's rows, must give the same column.
      EXPECT_EQ(kml::findRoleColumn(c.headers, kRoles[i]), expected);
      EXPECT_EQ(kml::findRoleColumn(table::TableRows(t), kRoles[i]), expected);
    }
  }
}

// Each list is compared word for word and in order, because the order decides between two matching
// columns in the test above.
TEST(RoleNamesTest, TheListsHoldTheAgreedNamesInLowerCase) {
  const std::vector<std::string> expected[] = {
      {"lat", "latitude", "latitudine", "nord", "north", "y", "n"},
      {"lon", "lng", "long", "longitude", "longitudine", "est", "east", "x", "e"},
      {"quota", "quote", "altitudine", "altitude", "alt", "h", "z", "elevazione", "elevation"},
      {"nome", "name", "descrizione", "description", "desc", "punto", "id"},
      {"colore", "color", "colour"},
  };
  for (int i = 0; i < 5; ++i) {
    // Copies the role's name range so that it can be compared with a vector.
    std::vector<std::string> names(kml::roleNames(kRoles[i]).begin(), kml::roleNames(kRoles[i]).end());
    EXPECT_EQ(names, expected[i]);
    // No name belongs to two roles, or the first column would take both.
    for (const std::string& name : names) {
      // namesRole must hold for the role whose list holds the name and fail for the four others.
      for (int j = 0; j < 5; ++j) EXPECT_EQ(kml::namesRole(name, kRoles[j]), i == j) << name;
    }
  }
  // In a projected system only the names of Nord and Est.
  EXPECT_EQ(kml::findRoleColumn(std::vector<std::string>{"Lat", "Nord"}, Role::Latitude, true), 1);
  EXPECT_EQ(kml::findRoleColumn(std::vector<std::string>{"Lon", "X"}, Role::Longitude, true), 1);
  EXPECT_EQ(kml::findRoleColumn(std::vector<std::string>{"Lat"}, Role::Latitude, true), std::nullopt);
}

// Unlike the finder, the match is exact: no trimming, no case folding, and an empty selection
// matches an empty header. With no match or no selection every role falls back to column 0. Among
// equal headers the first wins, except that one heading its own letter column yields to a later
// equal one: E at 4 and 5 gives 5, E alone at 4 gives 4, and E at 0 and 4 gives 0.
TEST(ResolveRolesTest, EachRoleTakesTheFirstEqualHeaderOrZero) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    std::optional<std::string> selected;
    int expected;
  };
  const Case cases[] = {
      {"match", {"N", "Lat", "Lon"}, "Lon", 2},
      {"first column", {"N", "Lat", "Lon"}, "N", 0},
      {"duplicates take the lowest", {"N", "X", "Lat", "X"}, "X", 1},
      {"no match", {"N", "Lat", "Lon"}, "Quota", 0},
      {"case matters", {"N", "Lat"}, "lat", 0},
      {"nothing trimmed", {"N", "Lat"}, "Lat ", 0},
      {"empty header matches empty text", {"N", "", "Lat"}, "", 1},
      {"no columns", {}, "Lat", 0},
      {"no selection", {"N", "Lat"}, std::nullopt, 0},
      // The finder passes over a column headed by its own letter name: so
      // does the selection of the same text, or the role would shift to it.
      {"a letter name, then the same header", {"Lat", "B", "C", "D", "E", "E"}, "E", 5},
      {"a letter name alone", {"Lat", "B", "C", "D", "E"}, "E", 4},
      {"a letter name after the same header", {"E", "B", "C", "D", "E"}, "E", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const table::Table t = kml_test::makeTable(c.headers, {});
    // The same text is selected for all five roles, so every role must come out at the same
    // column.
    const kml::RoleSelection selection{c.selected, c.selected, c.selected, c.selected, c.selected};
    const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), selection);
    EXPECT_EQ(roles.latitude, c.expected);
    EXPECT_EQ(roles.longitude, c.expected);
    EXPECT_EQ(roles.altitude, c.expected);
    EXPECT_EQ(roles.description, c.expected);
    EXPECT_EQ(roles.colour, c.expected);
  }
}

// Five different selections: each role lands on its own header's column and borrows none of
// another's.
TEST(ResolveRolesTest, RolesAreResolvedEachFromItsOwnSelection) {
  const table::Table t = kml_test::makeTable({"N", "Lat", "Lon", "Quota", "Descr", "Colore"}, {});
  const kml::ColumnRoles roles = kml::resolveRoles(table::TableRows(t), {"Lat", "Lon", "Quota", "Descr", "Colore"});
  EXPECT_EQ(roles.latitude, 1);
  EXPECT_EQ(roles.longitude, 2);
  EXPECT_EQ(roles.altitude, 3);
  EXPECT_EQ(roles.description, 4);
  EXPECT_EQ(roles.colour, 5);
}

}  // namespace

namespace {

// time is the column holding the moment or its date, and clock is set only when a separate
// time-of-day column goes with a date. A timestamp outranks a date and leaves clock empty, and a
// time-of-day column found alone becomes time itself. Headers are trimmed, as " when " shows, and
// matched whole, so Date2 or times names nothing.
TEST(RoleNamesTest, TheTimeRoleFindsOneColumnOrADateAndItsTime) {
  struct Case {
    const char* name;
    std::vector<std::string> headers;
    int time;   // -1: none
    int clock;  // -1: none
  };
  const Case cases[] = {
      {"GPX points", {"Punto", "Tracciato", "Lat", "Lon", "Quota", "time"}, 5, -1},
      {"a date and its time", {"Punto", "Data", "Ora", "Lat", "Lon"}, 1, 2},
      {"English, two columns", {"Date", "Time", "Lat", "Lon"}, 0, 1},
      {"a timestamp wins over a date", {"Data", "Timestamp", "Lat"}, 1, -1},
      {"a date alone", {"Punto", "data", "Lat"}, 1, -1},
      {"a time of day alone", {"ORA", "Lat"}, 0, -1},
      {"datetime, when, tempo", {"Lat", " when "}, 1, -1},
      {"near misses", {"Date2", "Ora legale", "times"}, -1, -1},
      {"none", {"Lat", "Lon"}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kml::TimeColumns found = kml::findTimeColumns(c.headers);
    // value_or(-1) lets "none" compare with the -1 of a case row.
    EXPECT_EQ(found.time.value_or(-1), c.time);
    EXPECT_EQ(found.clock.value_or(-1), c.clock);
  }
}

}  // namespace
