/*
 * Checks XmlMeter and JsonMeter, which measure how deep a text nests as it arrives in pieces, and
 * also checks text::bracketDepth. expectSameInPieces gives a copy of one fresh meter every
 * two-piece split of a text, then single bytes, so a meter must carry half-read names, quotes and
 * comments from one feed to the next. In XML only open elements add depth. Self-closing ones add
 * none, but they are counted when their whole local name matches.
 */
#include "import/input_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "text/nesting.h"

namespace {

using import::JsonMeter;
using import::XmlMeter;

struct XmlCase {
  const char* name;
  std::string xml;
  int depth;
  std::int64_t placemarks;
};

// Every cut of the text in two, and one byte at a time, measures as the
// whole does: pieces of a stream end anywhere.
template <typename Meter, typename Check>
void expectSameInPieces(const std::string& text, const Meter& fresh, const Check& check) {
  // cut runs up to size inclusive, so both an empty first piece and an empty last piece are fed. A
  // 3-byte text gives four splits plus the byte-by-byte run.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    // Each run copies `fresh`, so every split starts from the same unfed state.
    Meter meter = fresh;
    meter.feed(std::string_view(text).substr(0, cut));
    meter.feed(std::string_view(text).substr(cut));
    SCOPED_TRACE("cut at " + std::to_string(cut));
    check(meter);
  }
  Meter bytes = fresh;
  for (char c : text) bytes.feed(std::string_view(&c, 1));
  check(bytes);
}

TEST(InputLimitsTest, XmlNestingAndCountedElements) {
  const XmlCase cases[] = {
      {"elements and empty ones", "<kml><Document><Placemark/><Folder><Placemark></Placemark></Folder></Document></kml>", 4,
       2},
      {"a prefix is no part of the name", "<k:kml xmlns:k=\"x\"><k:Placemark><k:Point/></k:Placemark></k:kml>", 2, 1},
      {"declaration, instruction and comment pass",
       "<?xml version=\"1.0\"?><?style <a><b>?><!-- <a><b><c> --><kml><a/></kml>", 1, 0},
      {"CDATA holds no markup", "<kml><d><![CDATA[<a><b><Placemark>]]></d></kml>", 2, 0},
      {"a '>' inside an attribute's quotes", "<kml a=\"x>y\" b='<Placemark>'><c/></kml>", 1, 0},
      {"a document type with its own declarations",
       "<!DOCTYPE kml [ <!ENTITY e \"<a>\"> <!-- ] --> <!ELEMENT kml ANY> ]><kml><b><c/></b></kml>", 2, 0},
      {"end tags never below the top", "</a></b><a><b></b></a>", 2, 0},
      {"names are whole", "<Placemarks><PlacemarkX/><Placemark x=\"1\"/></Placemarks>", 1, 1},
  };
  // In "end tags never below the top" the two stray end tags leave the depth at zero, so <a><b>
  // still reaches 2.
  for (const XmlCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameInPieces(c.xml, XmlMeter("Placemark"), [&](const XmlMeter& meter) {
      EXPECT_EQ(meter.depth(), c.depth);
      EXPECT_EQ(meter.counted(), c.placemarks);
    });
  }
}

TEST(InputLimitsTest, JsonNestingAndBracketsInsideTexts) {
  const struct {
    const char* name;
    std::string json;
    int depth;
  } cases[] = {
      {"arrays and objects", R"({"a":[1,[2,{"b":3}]],"c":{}})", 4},
      // A "crs" name may hold PROJJSON or WKT, which PROJ parses in turn.
      {"a definition inside a text", R"({"crs":{"properties":{"name":"{\"a\":{\"b\":[[1]]}}"}}})", 4},
      {"brackets inside texts never add up", R"(["(a", "[b", "{c", "(d"])", 1},
      {"an escaped quote does not end the text", R"({"a":"\"[[[\\"})", 3},
      {"brackets after a text are the document's", R"(["x\\", [[[]]]])", 4},
  };
  // Depth is the larger of the document's own nesting and the bracket depth inside any one text.
  // The escaped-quote text holds three "[" under one object and gives 3. The texts "(a" and "[b"
  // give 1 each, never 2. An escaped backslash does not hide the quote after it, so "x\\" closes
  // and [[[]]] inside the outer array reaches 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameInPieces(c.json, JsonMeter(), [&](const JsonMeter& meter) { EXPECT_EQ(meter.depth(), c.depth); });
  }
}

TEST(InputLimitsTest, BracketsOfADefinitionCountedEverywhere) {
  EXPECT_EQ(text::bracketDepth(""), 0);
  EXPECT_EQ(text::bracketDepth("EPSG:4326"), 0);
  EXPECT_EQ(text::bracketDepth(R"(GEOGCRS["WGS 84",DATUM["x",ELLIPSOID["y",1,2]]])"), 3);
  // Inside quotes too, an unclosed one included: a parser is what counts.
  EXPECT_EQ(text::bracketDepth(R"({"name":"a (b","datum":{"x":[1]}})"), 4);
  // Brackets of all three kinds count, and a close never takes the depth below zero. The three ")"
  // leave 0, then "(((" reaches 3.
  EXPECT_EQ(text::bracketDepth(")))((("), 3);
  EXPECT_EQ(text::bracketDepth(std::string(300, '[') + std::string(300, ']')), 300);
}

}  // namespace
