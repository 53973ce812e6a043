// Files no surveyor meant to open: each ends in a clear message or in a
// sound table, and a failed open changes nothing.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <thread>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "hardening_support.h"
#include "kml/run.h"
#include "table/commands.h"
#include "table/integer.h"
#include "table/table.h"
#include "table/table_file.h"
#include "text/codec.h"
#include "text/error.h"
#include "text/text_file.h"
#include "text/utf8.h"

namespace {

using namespace std::string_literals;
using hardening::errorOf;
using hardening::fileBytes;
using hardening::putBytes;

const std::string kNoMapping = "No mapping for the Unicode character exists in the target multi-byte code page";
const std::string kReplacement = "\xEF\xBF\xBD";

std::vector<std::string> linesOf(const std::string& path) {
  const text::LineList list = text::readLines(path);
  std::vector<std::string> lines;
  for (std::string_view line : list.lines()) lines.emplace_back(line);
  return lines;
}

// A table, its texts and its counts; whatever it came from, it can be
// saved, and turned into KML in both modes.
void expectSound(const table::Table& t, const std::string& folder) {
  ASSERT_GE(t.rowCount(), 0);
  ASSERT_GE(t.columnCount(), 0);
  ASSERT_LE(t.columnCount(), table::kMaxColumns);
  for (int c = 0; c < t.columnCount(); ++c) {
    EXPECT_TRUE(text::isValidUtf8(t.header(c)));
    for (int r = 0; r < t.rowCount(); ++r) EXPECT_TRUE(text::isValidUtf8(t.cell(c, r)));
  }
  if (t.columnCount() > 0) {
    table::writeTableFile(folder + "/again.txt", t);
    EXPECT_EQ(table::readTableFile(folder + "/again.txt").table.columnCount(), t.columnCount());
  }
  for (kml::Mode mode : {kml::Mode::SinglePoints, kml::Mode::JoinedPoints}) {
    kml::Options options;
    options.mode = mode;
    EXPECT_GT(kml::buildDocument(t, options, {}).size(), 0u);
  }
}

// The smallest PNG image there is: one transparent pixel.
const std::string kPng =
    "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1F\x15\xC4\x89"
    "\0\0\0\rIDATx\x9C" "c\0\x01\0\0\x05\0\x01\r\n-\xB4\0\0\0\0IEND\xAE\x42\x60\x82"s;

TEST(HostileFiles, BinaryFilesOpenAsTheTextBeforeTheirFirstNul) {
  hardening::TempFolder folder;
  // A PNG: the bytes up to its first NUL read as Windows-1252 text.
  putBytes(folder / "image.png", kPng);
  table::OpenedTable png = table::readTableFile(folder / "image.png");
  ASSERT_EQ(png.table.columnCount(), 1);
  EXPECT_EQ(png.table.header(0), "\xE2\x80\xB0PNG");  // 89 is the per-mille sign
  EXPECT_EQ(png.table.rowCount(), 0);                 // the line of 1A is blank
  expectSound(png.table, folder.path());

  // A JPEG's first bytes are FF D8, no mark.
  putBytes(folder / "photo.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s);
  table::OpenedTable jpeg = table::readTableFile(folder / "photo.jpg");
  ASSERT_EQ(jpeg.table.columnCount(), 1);
  EXPECT_EQ(jpeg.table.header(0), "\xC3\xBF\xC3\x98\xC3\xBF\xC3\xA0");

  // Megabytes of noise without a NUL: many odd columns, or a clear refusal.
  std::mt19937 random(7);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(1 + random() % 255);
    putBytes(folder / "noise.bin", noise);
    try {
      table::OpenedTable opened = table::readTableFile(folder / "noise.bin");
      expectSound(opened.table, folder.path());
    } catch (const text::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Too many columns (16385): a table holds at most 16384");
    }
  }
}

TEST(HostileFiles, NulBytesEndTheText) {
  hardening::TempFolder folder;
  putBytes(folder / "zeros.bin", std::string(1 << 20, '\0'));
  EXPECT_EQ(errorOf([&] { table::readTableFile(folder / "zeros.bin"); }), "List index out of bounds (0)");
  putBytes(folder / "late.txt", "A\tB\r\n1\t2\r\n\0\0\0\r\n3\t4\r\n"s);
  table::OpenedTable opened = table::readTableFile(folder / "late.txt");
  EXPECT_EQ(opened.table.rowCount(), 1);
  EXPECT_EQ(opened.table.cell(1, 0), "2");
}

TEST(HostileFiles, Utf8MarkedFileWithInvalidBytesIsRefused) {
  hardening::TempFolder folder;
  const std::string cases[] = {
      "\xEF\xBB\xBF" "A\tB\r\n\xFF\t2\r\n",
      "\xEF\xBB\xBF" "Citt\xE0\r\n",            // Windows-1252 after a UTF-8 mark
      "\xEF\xBB\xBF" "\xC0\xAF\r\n",            // overlong "/"
      "\xEF\xBB\xBF" "\xED\xA0\x80\r\n",        // a surrogate
      "\xEF\xBB\xBF" "ok\r\n\xE2\x82",          // cut in the middle of a character
  };
  table::Table current;
  table::pulisciTabella(current, 2, 2);
  current.setCell(1, 1, "kept");
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    putBytes(folder / "bad.txt", bytes);
    EXPECT_EQ(errorOf([&] { current = table::readTableFile(folder / "bad.txt").table; }), kNoMapping);
    EXPECT_EQ(current.cell(1, 1), "kept");
  }
}

TEST(HostileFiles, BadUtf16UnitsReadAsReplacementCharacters) {
  hardening::TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"LE lone high surrogate", "\xFF\xFE" "A\0\x00\xD8" "B\0"s, {"A" + kReplacement + "B"}},
      {"LE lone low surrogate", "\xFF\xFE" "\x00\xDC" "\r\0\n\0" "x\0"s, {kReplacement, "x"}},
      {"LE high surrogate at the end", "\xFF\xFE" "A\0\x3D\xD8"s, {"A" + kReplacement}},
      {"LE pair kept", "\xFF\xFE" "\x34\xD8\x1E\xDD"s, {"\xF0\x9D\x84\x9E"}},
      {"LE odd byte count", "\xFF\xFE" "A\0B"s, {"A" + kReplacement}},
      {"BE lone surrogate and odd byte", "\xFE\xFF" "\xD8\x00\0A\0"s, {kReplacement + "A" + kReplacement}},
      {"BE two high surrogates", "\xFE\xFF" "\xD8\x00\xD8\x01\0\n\0B"s, {kReplacement + kReplacement, "B"}},
      {"mark only, odd", "\xFF\xFE" "\x41"s, {kReplacement}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    putBytes(folder / "u16.txt", c.bytes);
    EXPECT_EQ(linesOf(folder / "u16.txt"), c.lines);
  }
}

TEST(HostileFiles, AHeaderOfAHundredThousandColumnsIsRefusedWithAMessage) {
  hardening::TempFolder folder;
  std::string header;
  for (int c = 0; c < 100'000; ++c) header += "Colonna" + std::to_string(c) + "\t";
  putBytes(folder / "wide.txt", header + "\r\n1\t2\r\n");
  table::Table current;
  table::pulisciTabella(current, 1, 1);
  current.setCell(0, 0, "kept");
  EXPECT_EQ(errorOf([&] { current = table::readTableFile(folder / "wide.txt").table; }),
            "Too many columns (16385): a table holds at most 16384");
  EXPECT_EQ(current.cell(0, 0), "kept");

  // The commands stop at the same bound, before changing anything.
  table::Counters counters{"3", "100000"};
  EXPECT_EQ(errorOf([&] { table::newTable(current, counters); }),
            "Too many columns (100000): a table holds at most 16384");
  EXPECT_EQ(current.cell(0, 0), "kept");
  table::pulisciTabella(current, 1, table::kMaxColumns);
  current.setCell(table::kMaxColumns - 1, 0, "last");
  EXPECT_EQ(errorOf([&] { table::addColumn(current, counters); }),
            "Too many columns (16385): a table holds at most 16384");
  EXPECT_EQ(current.columnCount(), table::kMaxColumns);
  EXPECT_EQ(counters.columns, "100000");
  EXPECT_EQ(current.cell(table::kMaxColumns - 1, 0), "last");

  // At the bound itself the file opens.
  header.clear();
  for (int c = 0; c < table::kMaxColumns; ++c) header += (c > 0 ? "\tC" : "C") + std::to_string(c);
  putBytes(folder / "widest.txt", header + "\r\n");
  EXPECT_EQ(table::readTableFile(folder / "widest.txt").table.columnCount(), table::kMaxColumns);
}

TEST(HostileFiles, CountersOutOfRangeOrMalformed) {
  const struct {
    const char* text;
    const char* result;  // the value, or the message
  } cases[] = {
      {"99999999999", "'99999999999' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"-2147483649", "'-2147483649' is not a valid integer value"},
      {"$FFFFFFFF", "-1"},
      {"$100000000", "'$100000000' is not a valid integer value"},
      {"-0", "0"},
      {"0x", "'0x' is not a valid integer value"},
      {"$", "'$' is not a valid integer value"},
      {" +7", "7"},
      {" +7 ", "' +7 ' is not a valid integer value"},
      {"\t7", "'\t7' is not a valid integer value"},
      {"+-7", "'+-7' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"1e3", "'1e3' is not a valid integer value"},
      {"-2147483648", "-2147483648"},
      {"-$80000000", "-2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string got;
    try {
      got = std::to_string(table::toInteger(c.text));
    } catch (const text::Error& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.result);
  }

  // Through the commands: a bad counter changes nothing, a negative row
  // count keeps the old one, and counting past the range says so.
  table::Table t;
  table::pulisciTabella(t, 2, 2);
  t.setCell(1, 1, "kept");
  EXPECT_EQ(errorOf([&] { table::newTable(t, {"99999999999", "2"}); }),
            "'99999999999' is not a valid integer value");
  EXPECT_EQ(errorOf([&] { table::newTable(t, {"3", "0x"}); }), "'0x' is not a valid integer value");
  EXPECT_EQ(t.cell(1, 1), "kept");
  table::newTable(t, {"$FFFFFFFF", " +7"});
  EXPECT_EQ(t.rowCount(), 2);
  EXPECT_EQ(t.columnCount(), 7);
  EXPECT_EQ(t.cell(1, 1), "");
  table::newTable(t, {"-0", "-0"});
  EXPECT_EQ(t.rowCount(), 0);
  EXPECT_EQ(t.columnCount(), 0);

  table::Counters counters{"2147483647", "1"};
  table::addRow(t, counters);
  EXPECT_EQ(counters.rows, "2147483648");
  EXPECT_EQ(errorOf([&] { table::addRow(t, counters); }), "'2147483648' is not a valid integer value");
  EXPECT_EQ(t.rowCount(), 2);  // the row is added before the counter is read
}

TEST(HostileFiles, BadFirstColumnTextsStopTheCutWithTheirOwnText) {
  for (const char* text : {"99999999999", "0x", " +7 ", "P7", ""}) {
    SCOPED_TRACE(text);
    table::Table t;
    table::pulisciTabella(t, 3, 3);
    t.setCell(0, 0, "1");
    t.setCell(0, 1, "2");
    t.setCell(0, 2, text);
    // A row of blank cells is passed over; with a coordinate its empty
    // first column stops the cut.
    for (int r = 0; r < 3; ++r) t.setCell(1, r, "45");
    kml::Options options;
    options.mode = kml::Mode::JoinedPoints;
    options.cutting = kml::Cutting::On;
    EXPECT_EQ(errorOf([&] { kml::buildDocument(t, options, {}); }),
              "'"s + text + "' is not a valid integer value");
  }
  // Accepted forms cut where the numbers do not rise by one.
  table::Table t;
  table::pulisciTabella(t, 4, 1);
  const char* numbers[] = {" +7", "$8", "-0", "0x1"};
  for (int r = 0; r < 4; ++r) t.setCell(0, r, numbers[r]);
  kml::Options options;
  options.mode = kml::Mode::JoinedPoints;
  options.cutting = kml::Cutting::On;
  const std::string document = kml::buildDocument(t, options, {});
  EXPECT_NE(document.find("<name>Percorso_2</name>"), std::string::npos);  // 8 to 0
  EXPECT_EQ(document.find("<name>Percorso_3</name>"), std::string::npos);  // 0 to 1 is a step
}

// Chosen in a dialog or given on the command line, a device or a pipe is
// read like a file, but never waited on for ever nor read without end.
#ifndef _WIN32
TEST(HostileFiles, PipesAndDevicesNeverHang) {
  hardening::TempFolder folder;
  const std::string fifo = folder / "tubo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No program writes to it: empty, at once.
  EXPECT_EQ(errorOf([&] { table::readTableFile(fifo); }), "List index out of bounds (0)");
  // One that was written to is read to its end, as with "<(command)".
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const std::string text = "A\tB\r\n1\t2\r\n";
  ASSERT_EQ(::write(pipe[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(pipe[1]);
  table::OpenedTable piped = table::readTableFile("/dev/fd/" + std::to_string(pipe[0]));
  ::close(pipe[0]);
  EXPECT_EQ(piped.table.cell(1, 0), "2");

  EXPECT_EQ(errorOf([] { table::readTableFile("/dev/zero"); }), "Cannot open file \"/dev/zero\". File too large");
  EXPECT_EQ(errorOf([] { table::readTableFile("/dev/null"); }), "List index out of bounds (0)");
}
#else
// Windows's own: the NUL device, and a named pipe read to its end.
TEST(HostileFiles, PipesAndDevicesNeverHang) {
  EXPECT_EQ(errorOf([] { table::readTableFile("NUL"); }), "List index out of bounds (0)");

  const std::string name = "\\\\.\\pipe\\pintara-test-" + std::to_string(::GetCurrentProcessId());
  const std::wstring wideName(name.begin(), name.end());
  const HANDLE server = ::CreateNamedPipeW(wideName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                           65536, 65536, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const std::string text = "A\tB\r\n1\t2\r\n";
  std::thread writer([&] {
    ::ConnectNamedPipe(server, nullptr);
    DWORD written = 0;
    ::WriteFile(server, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::FlushFileBuffers(server);
    ::CloseHandle(server);
  });
  table::OpenedTable piped;
  const std::string message = errorOf([&] { piped = table::readTableFile(name); });
  writer.join();
  EXPECT_EQ(message, "no error");
  EXPECT_EQ(piped.table.cell(1, 0), "2");
}
#endif

// Found by the table-file fuzz target: Windows-1252 text that starts with
// "þÿ" was saved as the bytes FE FF and read back as UTF-16.
TEST(HostileFiles, ASaveThatWouldBeginLikeAByteOrderMarkIsReadBackUnchanged) {
  hardening::TempFolder folder;
  for (const std::string header : {"\xC3\xBE\xC3\xBFX", "\xC3\xBF\xC3\xBE", "\xC3\xAF\xC2\xBB\xC2\xBF" "A"}) {
    SCOPED_TRACE(header);
    for (int columns : {1, 2}) {
      table::Table t;
      table::pulisciTabella(t, 1, columns);
      t.setHeader(0, header);
      for (int c = 0; c < columns; ++c) t.setCell(c, 0, "\xC3\xA8");
      if (columns == 2) t.setHeader(1, "B");
      table::writeTableFile(folder / "saved.txt", t);
      EXPECT_EQ(fileBytes(folder / "saved.txt").rfind("\xEF\xBB\xBF", 0), 0u);
      table::OpenedTable opened = table::readTableFile(folder / "saved.txt");
      ASSERT_EQ(opened.table.columnCount(), columns);
      EXPECT_EQ(opened.table.header(0), header);
      EXPECT_EQ(opened.table.cell(columns - 1, 0), "\xC3\xA8");
    }
  }
  // Only the very start matters: the same letters later stay Windows-1252.
  table::Table t;
  table::pulisciTabella(t, 0, 2);
  t.setHeader(0, "A");
  t.setHeader(1, "\xC3\xBE\xC3\xBF");
  table::writeTableFile(folder / "saved.txt", t);
  EXPECT_EQ(fileBytes(folder / "saved.txt"), "A\t\xFE\xFF\r\n");
}

}  // namespace
