/*
 * Checks how the text reader turns bytes into lines and how the writer turns lines into bytes. On
 * reading, the encoding comes from a mark or from the bytes, or is named by the caller; CR, LF and
 * CR LF each end a line, and a NUL ends the text. On writing, every line ends with CR LF in the
 * asked encoding. Each test works in a fresh temporary folder that the fixture makes and removes,
 * calls readLines, decodeLines, LineReader or writeLines, and compares lines, bytes, folder
 * entries or messages. On POSIX it also checks mode bits, the umask, symbolic links, devices and a
 * file-size limit reached in a child process.
 */
#include "text/text_file.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/error_of.h"
#include "support/file_bytes.h"
#include "text/error.h"
#include "support/system.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;


// Copies each view into an owned string, so the result outlives the list and compares directly
// with an expected vector.
Lines linesOf(const text::LineList& list) {
  Lines result;
  for (std::string_view line : list.lines()) result.emplace_back(line);
  return result;
}

// Adds the lines in order and as they are; a line holding CR LF stays one entry here.
text::LineList listOf(const Lines& lines) {
  text::LineList list;
  for (const std::string& line : lines) list.add(line);
  return list;
}

using table_test::errorOf;
using test_support::Failure;
using test_support::reasonOf;

// Each test gets its own folder, made in SetUp and removed in TearDown, so the folder listings
// compared below hold only what that test created.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::newTempFolder("text_file_test"); }
  void TearDown() override { test_support::removeTempFolder(dir_); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // What the folder holds: a temporary file left behind shows up here.
  std::set<std::string> entries() const { return test_support::entriesOf(dir_); }

  // Every call reuses the name in.txt, so each case overwrites the previous case's bytes before
  // reading the whole file back.
  Lines readBack(const std::string& bytes) {
    putBytes(path("in.txt"), bytes);
    return linesOf(text::readLines(path("in.txt")));
  }

  std::string dir_;
};

// name labels the case through SCOPED_TRACE; bytes are the whole file; lines are what reading must
// give.
struct ReadCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

TEST_F(TextFileTest, ReadsMarksBreaksAndNul) {
  // The s suffix keeps the embedded zero bytes; without it the literal would stop at its first
  // "\0".
  const std::string utf16 = "a\0\r\0\n\0\xE8\0\xAC\x20\x3D\xD8\x00\xDE"s;  // "a" CR LF "è€😀"
  std::string utf16BigEndian = utf16;
  // Swaps each pair of bytes, so every unit turns big-endian: "a\0" becomes "\0a". The mark is
  // added per case afterwards, so it is not swapped.
  for (std::size_t i = 0; i + 1 < utf16BigEndian.size(); i += 2) std::swap(utf16BigEndian[i], utf16BigEndian[i + 1]);

  // A final break adds no empty line ("a\r\nb\r\n" gives two lines), yet "\r\n" alone gives one
  // empty line and an empty file gives none. LF followed by CR counts as two breaks, while CR
  // followed by LF counts as one.
  const ReadCase cases[] = {
      {"CR LF between", "a\r\nb", {"a", "b"}},
      {"CR LF after the last line", "a\r\nb\r\n", {"a", "b"}},
      {"empty line at the end", "a\r\n\r\n", {"a", ""}},
      {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
      {"CR CR is two breaks", "a\r\rb", {"a", "", "b"}},
      {"CR alone", "a\rb", {"a", "b"}},
      {"LF alone", "a\nb\n", {"a", "b"}},
      {"only a break", "\r\n", {""}},
      {"NUL ends the text", "a\0b\r\nc"s, {"a"}},
      {"NUL first", "\0a"s, {}},
      {"NUL after a break", "a\r\n\0b"s, {"a"}},
      {"empty file", "", {}},
      {"only the UTF-8 mark", "\xEF\xBB\xBF", {}},
      {"UTF-8 mark", "\xEF\xBB\xBFLocalit\xC3\xA0", {"Localit\u00E0"}},
      {"UTF-8 without mark", "Localit\xC3\xA0\r\n", {"Localit\u00E0"}},
      {"Windows-1252 when not UTF-8", "Localit\xE0\r\n\x80 \x81\x8D\x8F\x90\x9D", {"Localit\u00E0", "\u20AC \u0081\u008D\u008F\u0090\u009D"}},
      {"one bad byte makes the whole file Windows-1252", "\xC3\xA0 \xE0", {"\u00C3\u00A0 \u00E0"}},
      {"too short for the UTF-8 mark", "\xEF\xBB", {"\u00EF\u00BB"}},
      {"too short for a UTF-16 mark", "\xFF", {"\u00FF"}},
      {"UTF-16 LE", "\xFF\xFE" + utf16, {"a", "\u00E8\u20AC\U0001F600"}},
      {"UTF-16 BE", "\xFE\xFF" + utf16BigEndian, {"a", "\u00E8\u20AC\U0001F600"}},
      {"only the UTF-16 mark", "\xFF\xFE", {}},
      {"FF FE 00 00 is UTF-16 LE ending at once", "\xFF\xFE\0\0a\0"s, {}},
      {"UTF-16 NUL unit", "\xFF\xFE" "a\0\0\0b\0"s, {"a"}},
      {"UTF-16 odd length", "\xFF\xFE" "a\0b"s, {"a\uFFFD"}},
      {"UTF-16 lone surrogate", "\xFF\xFE\x3D\xD8" "a\0"s, {"\uFFFDa"}},
      {"UTF-16 LE breaks", "\xFF\xFE" "a\0\n\0\r\0b\0"s, {"a", "", "b"}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // readBack writes the bytes and reads them in one go, so each case's expectation covers both
    // the guess and the splitting.
    EXPECT_EQ(readBack(c.bytes), c.lines);
  }
}

// Equal texts, or where they first differ: a diff of megabytes would take
// gtest for ever.
testing::AssertionResult sameText(const std::string& actual, const std::string& expected) {
  // Equal texts return at once, which avoids the scan below.
  if (actual == expected) return testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                     << ", first difference at byte " << at;
}

// A file is read a megabyte at a time: whatever straddles two pieces (a
// break, a character, a surrogate pair, the first byte that decides the
// encoding) reads as it does when the bytes are taken whole.
TEST_F(TextFileTest, WhatStraddlesTwoPiecesReadsAsTheWholeBytes) {
  // 1 << 20 is 1,048,576 bytes. Padding to kPiece - 1 places the next byte last in the first
  // piece.
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  // ASCII lines up to `at` bytes, so that what follows starts there.
  auto padTo = [](std::size_t at, std::string head = "") {
    while (head.size() + 11 < at) head += "0123456789\n";
    // The loop adds ten-digit lines while another whole one fits, and the 'x' run makes the size
    // exactly at. For at = 25, two lines give 22 bytes and "xxx" makes 25.
    head += std::string(at - head.size(), 'x');
    return head;
  };
  // Widens ASCII to little-endian units with a zero high byte and no mark, so one character takes
  // two bytes.
  auto utf16le = [](std::string_view ascii) {
    std::string units;
    for (char c : ascii) units += std::string{c, '\0'};
    return units;
  };
  // The expected lines stay empty because each case compares with decodeLines over the same bytes
  // rather than with a fixed list.
  const ReadCase cases[] = {
      {"CR and LF in two pieces", padTo(kPiece - 1) + "\r\nnext\r\n", {}},
      {"a CR ending the first piece alone", padTo(kPiece - 1) + "\rnext", {}},
      {"a character in two pieces", padTo(kPiece - 1) + "\xC3\xA0 fine\n", {}},
      {"a bad byte far on makes all Windows-1252", padTo(kPiece - 1) + "\xC3\xA0\n" + padTo(kPiece) + "\xE0 end", {}},
      {"the first non-ASCII byte in the third piece", padTo(2 * kPiece + 5) + "Localit\xC3\xA0", {}},
      {"NUL in the second piece", padTo(kPiece + 3) + "ab\0cd\n"s, {}},
      {"a line longer than two pieces", "short\n" + std::string(3 * kPiece, 'L') + "\nshort", {}},
      {"UTF-8 mark", "\xEF\xBB\xBF" + padTo(kPiece - 4) + "\xE2\x82\xAC\r\n", {}},
      {"UTF-16 pair in two pieces", "\xFF\xFE" + utf16le(padTo(kPiece / 2 - 2)) + "\x3D\xD8\x00\xDE" + utf16le("\r\nz"), {}},
      {"UTF-16 CR LF in two pieces", "\xFF\xFE" + utf16le(padTo(kPiece / 2 - 1) + "\r\nz"), {}},
      {"UTF-16 unit in two pieces, odd end", "\xFF\xFE" + utf16le("ab") + utf16le(padTo(kPiece / 2 - 3)) + "\xE8\x00z"s, {}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    putBytes(path("in.txt"), c.bytes);
    // decodeLines takes the whole byte string at once, so nothing in it straddles a piece; it is
    // the yardstick for the file reads.
    const text::LineList whole = text::decodeLines(c.bytes);
    EXPECT_TRUE(sameText(text::readLines(path("in.txt")).text(), whole.text()));

    // Read again after a rewind, from wherever the reading had got to.
    text::LineReader reader(path("in.txt"));
    // Reads at most three lines; in a file with fewer lines the rewind starts from the end.
    for (int k = 0; k < 3 && reader.next(); ++k) {
    }
    reader.rewind();
    std::string again;
    while (auto line = reader.next()) (again += *line) += "\r\n";
    EXPECT_TRUE(sameText(again, whole.text()));
  }
  // The mark is followed by 2 MiB of ASCII and then a byte that is not UTF-8. Building the reader
  // alone must fail, before any next(), so a marked file is checked beyond its first pieces as it
  // opens.
  putBytes(path("late.txt"), "\xEF\xBB\xBF" + padTo(2 * kPiece) + "\xFF tail");
  EXPECT_EQ(errorOf([&] { text::LineReader reader(path("late.txt")); }),
            "No mapping for the Unicode character exists in the target multi-byte code page");
}

// The import preview lets the user name the encoding: the bytes are then
// read that way, that encoding's mark skipped and any other kept as text;
// the reader says which encoding it reads in, guessed or named.
TEST_F(TextFileTest, TheEncodingCanBeNamedInsteadOfGuessed) {
  using text::Decoding;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const std::string noMapping = "No mapping for the Unicode character exists in the target multi-byte code page";
  // The first line is read before the byte that decides.
  const std::string farOn = "a\n" + std::string(kPiece + 10, 'b') + "\n\xE0";
  // lines holds at most the first two lines, and reads is the decoding the reader must report. A
  // non-empty error means opening must fail with that message.
  struct Case {
    const char* name;
    std::string bytes;
    Decoding decoding;
    Lines lines;  // the first two at most
    Decoding reads;
    std::string error;
  };
  // In the last case FF FE read big-endian is U+FFFE, which is not the BE mark and so is kept as
  // text, and "a\0" becomes U+6100.
  const Case cases[] = {
      {"ASCII guessed is UTF-8", "a\r\nb", Decoding::Guess, {"a", "b"}, Decoding::Utf8, ""},
      {"guessed from a byte far on", farOn, Decoding::Guess, {"a", std::string(kPiece + 10, 'b')},
       Decoding::Windows1252, ""},
      {"guessed from a mark", "\xFF\xFE" "a\0"s, Decoding::Guess, {"a"}, Decoding::Utf16Le, ""},
      {"UTF-8 read as Windows-1252", "Localit\xC3\xA0", Decoding::Windows1252, {"Localit\u00C3\u00A0"},
       Decoding::Windows1252, ""},
      {"another mark is text", "\xEF\xBB\xBF" "a", Decoding::Windows1252, {"\u00EF\u00BB\u00BF" "a"},
       Decoding::Windows1252, ""},
      {"the named encoding's mark is skipped", "\xEF\xBB\xBF" "a", Decoding::Utf8, {"a"}, Decoding::Utf8, ""},
      {"Windows-1252 named UTF-8 is refused", "Localit\xE0", Decoding::Utf8, {}, Decoding::Utf8, noMapping},
      {"and so far on", farOn, Decoding::Utf8, {}, Decoding::Utf8, noMapping},
      {"UTF-16 LE without a mark", "a\0\n\0b\0"s, Decoding::Utf16Le, {"a", "b"}, Decoding::Utf16Le, ""},
      {"UTF-16 BE without a mark", "\0a\0\n\0b"s, Decoding::Utf16Be, {"a", "b"}, Decoding::Utf16Be, ""},
      {"UTF-16 LE read as BE", "\xFF\xFE" "a\0"s, Decoding::Utf16Be, {"\uFFFE\u6100"}, Decoding::Utf16Be, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putBytes(path("in.txt"), c.bytes);
    // Both sources must give the same lines, the same decoding and the same failures.
    for (bool inMemory : {false, true}) {
      SCOPED_TRACE(inMemory ? "in memory" : "from the file");
      auto open = [&] {
        // Returning a pointer lets the error cases build the reader inside errorOf and drop it.
        return inMemory ? std::make_unique<text::LineReader>(text::InMemory{c.bytes}, c.decoding)
                        : std::make_unique<text::LineReader>(path("in.txt"), c.decoding);
      };
      // Named UTF-8 fails when the reader is opened, even in farOn, whose bad byte lies beyond the
      // first piece.
      if (!c.error.empty()) {
        EXPECT_EQ(errorOf([&] { open(); }), c.error);
        continue;
      }
      std::unique_ptr<text::LineReader> reader = open();
      Lines lines;
      // Stops after two lines; farOn's second line alone is over a megabyte.
      while (lines.size() < 2) {
        auto line = reader->next();
        if (!line) break;
        lines.emplace_back(*line);
        if (lines.size() == 1) {
          // Checked after the first line too. For the byte far on, the reader must already report
          // Windows-1252 although that byte lies past what has been returned.
          EXPECT_EQ(reader->decoding(), c.reads);
        }
      }
      EXPECT_EQ(lines, c.lines);
      EXPECT_EQ(reader->decoding(), c.reads);
    }
  }
}

TEST_F(TextFileTest, AUtf8MarkedFileWithBadBytesIsRefused) {
  // Every case starts with the UTF-8 mark. Once marked, the file is refused rather than read as
  // Windows-1252, which is what happens to the same bytes without the mark.
  const std::string cases[] = {
      "\xEF\xBB\xBFLocalit\xE0",
      "\xEF\xBB\xBF\xC0\xAF",
      "\xEF\xBB\xBF\xED\xA0\x80",
      // The whole file is decoded before the NUL cuts it short.
      "\xEF\xBB\xBF" "a\0\xE0"s,
  };
  for (const std::string& bytes : cases) {
    // PrintToString shows non-printable and zero bytes readably in the trace.
    SCOPED_TRACE(testing::PrintToString(bytes));
    putBytes(path("in.txt"), bytes);
    EXPECT_EQ(errorOf([&] { text::readLines(path("in.txt")); }),
              "No mapping for the Unicode character exists in the target multi-byte code page");
  }
}

TEST_F(TextFileTest, ReadingWhatCannotBeOpenedNamesThePathAndTheReason) {
  std::filesystem::create_directory(pathOf(path("folder")));
  struct Case {
    std::string path;
    std::string reason;
  };
  // A missing file, a missing parent folder and a folder in place of a file each give their own
  // reason.
  std::vector<Case> cases = {
      {path("missing.txt"), reasonOf(Failure::NoSuchFile)},
      {path("missing/in.txt"), reasonOf(Failure::NoSuchFolder)},
      {path("folder"), reasonOf(Failure::IsAFolder)},
  };
#ifndef _WIN32
  // Mode 0 takes away every permission from the owner as well.
  putBytes(path("unreadable.txt"), "a\r\n");
  ::chmod(path("unreadable.txt").c_str(), 0);
  // Root reads any file whatever its mode.
  if (::geteuid() != 0) cases.push_back({path("unreadable.txt"), "Permission denied"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The message is always "Cannot open file", the quoted path, a full stop, a space, and then
    // the reason.
    EXPECT_EQ(errorOf([&] { text::readLines(c.path); }), "Cannot open file \"" + c.path + "\". " + c.reason);
  }
}

struct WriteCase {
  const char* name;
  Lines lines;
  text::Encoding encoding;
  std::string bytes;
};

TEST_F(TextFileTest, WritesEveryLineWithCrLfInTheEncodingAsked) {
  using text::Encoding;
  // An "a" followed by 700,000 two-byte characters gives 1,400,001 bytes in UTF-8 and 700,001 in
  // Windows-1252. The leading "a" makes every character start at an odd offset, so any even cut
  // would fall inside one.
  const std::string longLine = "a" + [] {
    std::string s;
    for (int k = 0; k < 700'000; ++k) s += "\u00E8";
    return s;
  }();
  // Each character outside the code page becomes one '?', including the one beyond U+FFFF. U+0081
  // and U+009D go back to the bytes that reading maps them from.
  const WriteCase cases[] = {
      {"Windows-1252", {"x", "y"}, Encoding::Windows1252, "x\r\ny\r\n"},
      {"empty list in Windows-1252", {}, Encoding::Windows1252, ""},
      {"empty list in UTF-8", {}, Encoding::Utf8, ""},
      {"empty line", {""}, Encoding::Utf8, "\r\n"},
      {"UTF-8 has no mark", {"\u00E8"}, Encoding::Utf8, "\xC3\xA8\r\n"},
      {"UTF-8 with mark", {"\u00E8"}, Encoding::Utf8WithMark, "\xEF\xBB\xBF\xC3\xA8\r\n"},
      {"Windows-1252 letters", {"Localit\u00E0 \u20AC"}, Encoding::Windows1252, "Localit\xE0 \x80\r\n"},
      {"Windows-1252 substitutes", {"\u0101\u65E5\U0001F600"}, Encoding::Windows1252, "???\r\n"},
      {"Windows-1252 keeps its undefined bytes", {"\u0081\u009D"}, Encoding::Windows1252, "\x81\x9D\r\n"},
      {"a break inside a line is written as it is", {"a\r\nb"}, Encoding::Utf8, "a\r\nb\r\n"},
      {"long Windows-1252 line, pieces cut between characters",
       {longLine},
       Encoding::Windows1252,
       "a" + std::string(700'000, '\xE8') + "\r\n"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes to the same out.txt, replacing the previous case's file.
    text::writeLines(path("out.txt"), listOf(c.lines), c.encoding);
    EXPECT_EQ(fileBytes(path("out.txt")), c.bytes);
    // Only out.txt may remain, so no temporary file is left behind after a write.
    EXPECT_EQ(entries(), std::set<std::string>{"out.txt"});
  }
}

TEST_F(TextFileTest, ALineHoldingABreakReadsBackAsTwo) {
  // The first line holds CR LF and is written as it is, so reading finds three lines.
  text::writeLines(path("out.txt"), listOf({"a\r\nb", "c"}), text::Encoding::Windows1252);
  EXPECT_EQ(linesOf(text::readLines(path("out.txt"))), (Lines{"a", "b", "c"}));
}

TEST_F(TextFileTest, WritingReplacesTheWholeFile) {
  // The old content is longer than the new one, so any leftover tail would show in the comparison.
  putBytes(path("out.txt"), "a much longer old content\r\nline 2\r\n");
  text::writeLines(path("out.txt"), listOf({"new"}), text::Encoding::Utf8);
  EXPECT_EQ(fileBytes(path("out.txt")), "new\r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"out.txt"});
}

TEST_F(TextFileTest, WhatCannotBeCreatedIsRefusedAndLeftAsItWas) {
  std::filesystem::create_directory(pathOf(path("folder")));
  putBytes(path("readonly.txt"), "old\r\n");
  // Two unwritable targets: one through the helper, the other through owner-read-only bits on
  // POSIX.
  test_support::setReadOnly(path("readonly.txt"));
  putBytes(path("owner-read.txt"), "old\r\n");
#ifdef _WIN32
  test_support::setReadOnly(path("owner-read.txt"));
#else
  ::chmod(path("owner-read.txt").c_str(), 0400);
#endif
  // A path under readonly.txt uses a file as a folder, which gives NotAFolder.
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {path("missing/out.kml"), reasonOf(Failure::NoSuchFolder)},
      {path("readonly.txt"), reasonOf(Failure::ReadOnly)},
      {path("owner-read.txt"), reasonOf(Failure::ReadOnly)},
      {path("folder"), reasonOf(Failure::IsAFolder)},
      {path("readonly.txt/out.kml"), reasonOf(Failure::NotAFolder)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(errorOf([&] { text::writeLines(c.path, listOf({"new"}), text::Encoding::Utf8); }),
              "Cannot create file \"" + c.path + "\". " + c.reason);
  }
  // The refused targets keep their old bytes, and no temporary file remains beside them.
  EXPECT_EQ(fileBytes(path("readonly.txt")), "old\r\n");
  EXPECT_EQ(fileBytes(path("owner-read.txt")), "old\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{"folder", "owner-read.txt", "readonly.txt"}));
}

// Mode bits, the umask, symbolic links, devices and file-size limits are
// POSIX's; file_system_windows_test.cpp holds Windows's counterparts
// (attributes, the NUL device, a target held by another program).
#ifndef _WIN32
mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
  // type.
  return status.st_mode & 07777;
}

TEST_F(TextFileTest, AnExistingFileKeepsItsPermissionBits) {
  // 0200 lets the owner write but not read, so the mode is put back to 0600 before the bytes are
  // read back.
  for (mode_t mode : {0600, 0644, 0640, 0755, 0664, 0200}) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    putBytes(path("out.txt"), "old\r\n");
    ::chmod(path("out.txt").c_str(), mode);
    text::writeLines(path("out.txt"), listOf({"new"}), text::Encoding::Utf8);
    EXPECT_EQ(modeOf(path("out.txt")), mode);
    ::chmod(path("out.txt").c_str(), 0600);
    EXPECT_EQ(fileBytes(path("out.txt")), "new\r\n");
    ::unlink(path("out.txt").c_str());
  }
}

TEST_F(TextFileTest, ANewFileTakesItsBitsFromTheUmask) {
  // umask(0) returns the mask in force, which is restored after the loop.
  const mode_t saved = ::umask(0);
  for (mode_t mask : {022, 027, 077, 002}) {
    SCOPED_TRACE(testing::Message() << std::oct << mask);
    ::umask(mask);
    text::writeLines(path("new.txt"), listOf({"x"}), text::Encoding::Utf8);
    // A new file gets 0666 without the masked bits; for example, mask 027 gives 0640.
    EXPECT_EQ(modeOf(path("new.txt")), 0666 & ~mask);
    ::unlink(path("new.txt").c_str());
  }
  ::umask(saved);
}

TEST_F(TextFileTest, ASymbolicLinkIsFollowedNotReplaced) {
  ::mkdir(path("real").c_str(), 0777);
  putBytes(path("real/data.txt"), "old\r\n");
  ::chmod(path("real/data.txt").c_str(), 0640);
  // The link targets are relative, so they resolve from the temporary folder where the links are.
  ASSERT_EQ(::symlink("real/data.txt", path("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink("link.txt", path("link-to-link.txt").c_str()), 0);
  // The dangling link names a file that does not exist yet, under real.
  ASSERT_EQ(::symlink("real/fresh.txt", path("dangling.txt").c_str()), 0);

  // The write goes through two links and must reach real/data.txt.
  text::writeLines(path("link-to-link.txt"), listOf({"new"}), text::Encoding::Utf8);
  text::writeLines(path("dangling.txt"), listOf({"fresh"}), text::Encoding::Utf8);

  struct stat status {};
  // lstat does not follow the link, so this checks that the link itself is still a link.
  ASSERT_EQ(::lstat(path("link-to-link.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(::lstat(path("dangling.txt").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(fileBytes(path("real/data.txt")), "new\r\n");
  // Writing through the link keeps the target's 0640.
  EXPECT_EQ(modeOf(path("real/data.txt")), 0640u);
  EXPECT_EQ(fileBytes(path("real/fresh.txt")), "fresh\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{"dangling.txt", "link-to-link.txt", "link.txt", "real"}));
}

TEST_F(TextFileTest, ADeviceIsWrittenInPlaceNotReplaced) {
  // Writing to a character device must succeed and leave it a device.
  text::writeLines("/dev/null", listOf({"x"}), text::Encoding::Utf8);
  struct stat status {};
  ASSERT_EQ(::stat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  // Every write to /dev/full fails with no space left, so this takes the writer's failure path.
  EXPECT_EQ(errorOf([] { text::writeLines("/dev/full", listOf({"x"}), text::Encoding::Utf8); }),
            "Stream write error");
}

// Runs the write in a child process whose file-size limit stops it after
// limit bytes, as a full disk would, and returns the message it got.
std::string writeWithSizeLimit(const std::string& target, const text::LineList& lines, text::Encoding encoding,
                               rlim_t limit) {
  // The pipe carries the child's message back to the parent.
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // Without this the kernel ends the process at the limit instead of
    // failing the write.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit are set to limit bytes.
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    // errorOf gives an empty string when the write succeeds, as the last check of
    // AFullDiskLeavesTheTargetAsItWas expects.
    const std::string message = errorOf([&] { text::writeLines(target, lines, encoding); });
    // _exit ends the child without running the exit handlers and static destructors it shares with
    // the test process.
    [[maybe_unused]] const ssize_t written = ::write(channel[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string message;
  char buffer[256];
  // Reads until end of file, which comes once the child exits, because the parent has closed its
  // own write end.
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child stopped by a signal such as SIGXFSZ fails here rather than returning a partial
  // message.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return message;
}

TEST_F(TextFileTest, AFullDiskLeavesTheTargetAsItWas) {
  text::LineList lines;
  // Each line is 39 bytes plus its number and CR LF; the 30,000 lines add up to 1,368,890 bytes of
  // ASCII. A limit of 100,000 stops the write inside the first megabyte, 1,200,000 stops it past
  // it, and 1 byte cannot hold the three-byte mark.
  for (int k = 0; k < 30'000; ++k) lines.add("<Placemark>\t45.4642035\t9.1899815\tPunto " + std::to_string(k));
  const struct {
    const char* name;
    text::Encoding encoding;
    rlim_t limit;
  } cases[] = {
      {"UTF-8, stopped mid-write", text::Encoding::Utf8, 100'000},
      {"Windows-1252, stopped in a later piece", text::Encoding::Windows1252, 1'200'000},
      {"UTF-8 with mark, nothing fits", text::Encoding::Utf8WithMark, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    putBytes(path("table.txt"), "old content\r\n");
    // The message must be the write failure, while the target keeps its old content and no
    // temporary file remains.
    EXPECT_EQ(writeWithSizeLimit(path("table.txt"), lines, c.encoding, c.limit), "Stream write error");
    EXPECT_EQ(fileBytes(path("table.txt")), "old content\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"table.txt"});
  }
  // The same write within the limit goes through.
  EXPECT_EQ(writeWithSizeLimit(path("table.txt"), lines, text::Encoding::Utf8, lines.text().size()), "");
  EXPECT_EQ(fileBytes(path("table.txt")), lines.text());
  EXPECT_EQ(entries(), std::set<std::string>{"table.txt"});
}
#endif

}  // namespace
