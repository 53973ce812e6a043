/*
 * Checks the fixed frame of a document: the lines kml::writeFrameHead and kml::writeFrameClosing
 * put around the placemarks. Both are written into one text::LineList with no rows between them. A
 * frame is four head lines, a style catalogue of 192 lines in single-points mode or 204 in
 * joined-points mode, an eight-line folder head, and three closing lines. The tests pin these
 * counts, the namespaces, the order of the catalogue's Style and StyleMap blocks, the LineStyles
 * added in joined mode, the lines that keep an outer blank, and how the layer name is escaped.
 */
#include "kml/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/line_list.h"

namespace {

using kml::Mode;

std::vector<std::string> frameLines(const kml::Options& options) {
  text::LineList out;
  kml::writeFrameHead(out, options);
  kml::writeFrameClosing(out);
  std::vector<std::string> lines;
  // The views are copied into strings, since they point into out, which ends with this function.
  for (std::string_view line : out.lines()) lines.emplace_back(line);
  return lines;
}

kml::Options withMode(Mode mode, std::string layerName = "Punti") {
  kml::Options options;
  options.mode = mode;
  options.layerName = std::move(layerName);
  return options;
}

TEST(FrameTest, LineCountsOfHeadCatalogueFolderHeadAndClosing) {
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    SCOPED_TRACE(mode == Mode::SinglePoints ? "single points" : "joined points");
    // The difference of 12 lines matches the 12 LineStyle lines the joined-points test expects,
    // two for each of six colours.
    const std::size_t catalogue = mode == Mode::SinglePoints ? 192 : 204;
    const std::vector<std::string> lines = frameLines(withMode(mode));
    // For single points, 4 + 192 + 8 + 3 = 207 lines: index 4 opens the catalogue, 195 closes it,
    // and 196 opens the Folder.
    ASSERT_EQ(lines.size(), 4 + catalogue + 8 + 3);
    EXPECT_EQ(lines[3], "<name>Punti.kml</name>");
    EXPECT_EQ(lines[4], "<Style id=\"sn_wht-Viola\">");
    EXPECT_EQ(lines[4 + catalogue - 1], "</StyleMap>");
    EXPECT_EQ(lines[4 + catalogue], "<Folder>");
    EXPECT_EQ(lines[4 + catalogue + 7], "</ListStyle></Style>");
  }
}

TEST(FrameTest, HeadDeclaresTheFourNamespaces) {
  const std::vector<std::string> lines = frameLines(withMode(Mode::SinglePoints));
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(
      lines[1],
      "<kml xmlns=\"http://www.opengis.net/kml/2.2\" "
      "xmlns:gx=\"http://www.google.com/kml/ext/2.2\" "
      "xmlns:kml=\"http://www.opengis.net/kml/2.2\" xmlns:atom=\"http://www.w3.org/2005/Atom\">");
  EXPECT_EQ(lines[2], "<Document>");
}

TEST(FrameTest, OnlyThreeLinesCarryABlankAtAnEnd) {
  for (Mode mode : {Mode::SinglePoints, Mode::JoinedPoints}) {
    SCOPED_TRACE(mode == Mode::SinglePoints ? "single points" : "joined points");
    std::string style;
    // style remembers the last Style id line, so each line with a blank at an end is reported with
    // the style block it sits in; the same three lines must appear in both modes.
    std::vector<std::string> odd;  // style id | line
    for (const std::string& line : frameLines(withMode(mode))) {
      if (line.rfind("<Style id=", 0) == 0) style = line;
      if (!line.empty() && (line.front() == ' ' || line.back() == ' '))
        odd.push_back(style + " | " + line);
    }
    const std::vector<std::string> expected = {
        "<Style id=\"sn_wht-Viola\"> | <Icon> ",
        "<Style id=\"sn_wht-Arancione\"> |  "
        "<href>http://maps.google.com/mapfiles/kml/shapes/shaded_dot.png</href>",
        "<Style id=\"sn_wht-Giallo\"> | <ListStyle> ",
    };
    EXPECT_EQ(odd, expected);
  }
}

TEST(FrameTest, JoinedPointsAddALineStyleAfterEveryIconStyle) {
  const std::vector<std::string> lines = frameLines(withMode(Mode::JoinedPoints));
  std::vector<std::string> lineStyles;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Every LineStyle must come straight after a closing IconStyle; the loop below requires
    // single-points mode to have none.
    if (lines[i].rfind("<LineStyle>", 0) == 0) {
      EXPECT_EQ(lines[i - 1], "</IconStyle>");
      lineStyles.push_back(lines[i]);
    }
  }
  const std::string violet = "<LineStyle> <color>ffff00aa</color><width>1.0</width></LineStyle>";
  const std::string orange = "<LineStyle> <color>ff0055ff</color><width>1.0</width></LineStyle>";
  const std::string green = "<LineStyle> <color>ff00ff00</color><width>1.0</width></LineStyle>";
  const std::string yellow = "<LineStyle> <color>ff00ffff</color><width>1.0</width></LineStyle>";
  const std::string blue = "<LineStyle> <color>ffff0000</color><width>1.0</width></LineStyle>";
  const std::string red = "<LineStyle> <color>ff0000ff</color><width>1.0</width></LineStyle>";
  const std::vector<std::string> expected = {violet, violet, orange, orange, green, green,
                                             yellow, yellow, blue,   blue,   red,   red};
  EXPECT_EQ(lineStyles, expected);

  for (const std::string& line : frameLines(withMode(Mode::SinglePoints))) {
    EXPECT_EQ(line.find("LineStyle"), std::string::npos);
  }
}

// Six colours with two Style blocks and a StyleMap each, 18 blocks in all; Verde's ids follow
// another pattern and Rosso's two Style blocks come in the other order, and all are matched byte
// for byte.
TEST(FrameTest, CatalogueBlocksComeInTheirOrder) {
  std::vector<std::string> blocks;
  for (const std::string& line : frameLines(withMode(Mode::SinglePoints))) {
    if (line.rfind("<Style id=", 0) == 0 || line.rfind("<StyleMap id=", 0) == 0)
      blocks.push_back(line);
  }
  const std::vector<std::string> expected = {
      "<Style id=\"sn_wht-Viola\">",     "<Style id=\"sh_wht-Viola\">",
      "<StyleMap id=\"msn_wht-Viola\">", "<Style id=\"sn_wht-Arancione\">",
      "<Style id=\"sh_wht-Arancione\">", "<StyleMap id=\"msn_wht-Arancione\">",
      "<Style id=\"s_ylw-Verde_hl\">",   "<Style id=\"s_ylw-Verde\">",
      "<StyleMap id=\"m_ylw-Verde\">",   "<Style id=\"sn_wht-Giallo\">",
      "<Style id=\"sh_wht-Giallo\">",    "<StyleMap id=\"msn_wht-Giallo\">",
      "<Style id=\"sn_wht-Blu\">",       "<Style id=\"sh_wht-Blu\">",
      "<StyleMap id=\"msn_wht-Blu\">",   "<Style id=\"sh_wht-Rosso\">",
      "<Style id=\"sn_wht-Rosso\">",     "<StyleMap id=\"msn_wht-Rosso\">",
  };
  EXPECT_EQ(blocks, expected);
}

TEST(FrameTest, FolderHeadHasOpenBeforeTheDescription) {
  const std::vector<std::string> lines = frameLines(withMode(Mode::SinglePoints));
  // 196 is 4 head lines plus 192 catalogue lines, so these are the eight folder-head lines in
  // single-points mode.
  const std::vector<std::string> folderHead(lines.begin() + 196, lines.begin() + 204);
  const std::vector<std::string> expected = {
      "<Folder>",
      "<name>Punti</name>",
      "<open>1</open>",
      "<description>Punti creati con Orvanti Pintara</description>",
      "<Style><ListStyle><listItemType>check</listItemType>",
      "<bgColor>00ffffff</bgColor>",
      "<maxSnippetLines>2</maxSnippetLines>",
      "</ListStyle></Style>",
  };
  EXPECT_EQ(folderHead, expected);
  const std::vector<std::string> closing(lines.end() - 3, lines.end());
  EXPECT_EQ(closing, (std::vector<std::string>{"</Folder>", "</Document>", "</kml>"}));
}

TEST(FrameTest, LayerNameIsEscapedInBothNameLines) {
  struct Case {
    std::string layer, document, folder;
  };
  const Case cases[] = {
      {"", "<name>.kml</name>", "<name></name>"},
      {"Rilievo 2024", "<name>Rilievo 2024.kml</name>", "<name>Rilievo 2024</name>"},
      {"A & B <1>", "<name>A &amp; B &lt;1&gt;.kml</name>", "<name>A &amp; B &lt;1&gt;</name>"},
      {"a\x01"
       "b",
       "<name>ab.kml</name>", "<name>ab</name>"},
      {"Località", "<name>Località.kml</name>", "<name>Località</name>"},
  };
  // An empty layer still gives ".kml"; &, < and > become entities, and non-ASCII text passes
  // unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    const std::vector<std::string> lines = frameLines(withMode(Mode::JoinedPoints, c.layer));
    EXPECT_EQ(lines[3], c.document);
    // 4 + 204 + 1 is the folder's name line, the second folder-head line in joined-points mode.
    EXPECT_EQ(lines[4 + 204 + 1], c.folder);
  }
}

}  // namespace
