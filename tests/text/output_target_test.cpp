/*
 * Tests the checks that keep output off the wrong files. sameFile goes by the file system's
 * identity, pathKind classifies a path without opening it, checkOutputIsAFile refuses devices and
 * pipes, and TableFiles refuses writes over the files a table was read from. The fixture makes a
 * temporary folder holding two files with the same bytes, rilievo.txt and copia.txt. Its subfolder
 * sotto lets a path go down and back up.
 */
#include "text/output_target.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/error_of.h"
#include "support/file_bytes.h"
#include "support/system.h"
#include "text/file_system.h"

namespace {

namespace fs = std::filesystem;
using table_test::errorOf;

class OutputTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_support::newTempFolder("pintara-output");
    putBytes(path("rilievo.txt"), "Lat\tLon\r\n45\t9\r\n");
    putBytes(path("copia.txt"), "Lat\tLon\r\n45\t9\r\n");
    fs::create_directory(pathOf(path("sotto")));
  }
  void TearDown() override { test_support::removeTempFolder(dir_); }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

// A guard that compares names lets the user's table be replaced through
// another spelling of its path; the file system's identity of the file
// does not.
TEST_F(OutputTargetTest, OneFileUnderAnySpellingOrLink) {
  std::error_code error;
  // A link that cannot be made sets error, and the flag then skips that case instead of failing
  // it.
  fs::create_hard_link(pathOf(path("rilievo.txt")), pathOf(path("legame.txt")), error);
  const bool hardLink = !error;
  // The link's target is the relative "rilievo.txt", resolved from the link's own folder, so it
  // reaches the fixture's file.
  fs::create_symlink(pathOf("rilievo.txt"), pathOf(path("collegamento.txt")), error);
  const bool symbolicLink = !error;  // Windows: only with the right to make them
  const struct {
    const char* name;
    std::string other;
    bool same;
    bool possible = true;
  } cases[] = {
      {"the same text", path("rilievo.txt"), true},
      {"through the current folder", dir_ + "/./rilievo.txt", true},
      {"through a folder and back", dir_ + "/sotto/../rilievo.txt", true},
      {"a hard link", path("legame.txt"), true, hardLink},
      {"a symbolic link", path("collegamento.txt"), true, symbolicLink},
#ifdef _WIN32
      {"backslashes", dir_ + "\\rilievo.txt", true},
      {"another case", dir_ + "/RILIEVO.TXT", true},
#endif
      {"a copy", path("copia.txt"), false},
      {"a missing file", path("manca.txt"), false},
      {"the folder", dir_, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.possible) continue;
    EXPECT_EQ(text::sameFile(path("rilievo.txt"), c.other), c.same);
    // Both argument orders must agree.
    EXPECT_EQ(text::sameFile(c.other, path("rilievo.txt")), c.same);
  }
  // A missing file is not the same as itself: sameFile needs an existing file on both sides.
  EXPECT_FALSE(text::sameFile(path("manca.txt"), path("manca.txt")));
}

TEST_F(OutputTargetTest, WhatAPathNamesWithoutOpeningIt) {
  using text::PathKind;
  EXPECT_EQ(text::pathKind(path("rilievo.txt")), PathKind::RegularFile);
  EXPECT_EQ(text::pathKind(path("manca.txt")), PathKind::Missing);
  // A missing parent folder is also Missing, not an error.
  EXPECT_EQ(text::pathKind(path("manca/x.txt")), PathKind::Missing);
  EXPECT_EQ(text::pathKind(dir_), PathKind::Folder);
#ifdef _WIN32
  EXPECT_EQ(text::pathKind("NUL"), PathKind::Other);
  EXPECT_EQ(text::pathKind("\\\\.\\pipe\\pintara"), PathKind::Other);
#else
  EXPECT_EQ(text::pathKind("/dev/null"), PathKind::Other);
  // Opening a pipe without a reader to write would wait for ever.
  ASSERT_EQ(::mkfifo(path("tubo").c_str(), 0600), 0);
  EXPECT_EQ(text::pathKind(path("tubo")), PathKind::Other);
  // The reason "It is a device or a pipe, not a file" is followed by the suffix passed in.
  EXPECT_EQ(errorOf([&] { text::checkOutputIsAFile(path("tubo"), text::plain(": name a file")); }),
            "Cannot create file \"" + path("tubo") + "\". It is a device or a pipe, not a file: name a file");
#endif
}

// What the window may write where: its table again over the text table it
// came from, a document never over the table's files; and nothing over a
// spreadsheet or GPS file the table was read from.
TEST_F(OutputTargetTest, TheWindowKeepsTheFilesOfItsTable) {
  using Kind = text::TableFiles::Kind;
  using Output = text::TableFiles::Output;
  putBytes(path("libro.xlsx"), "PK");
  text::TableFiles files;
  // The text table is registered as TextTable, the book as OtherFormat. The kind decides whether
  // the table itself may be written back over the file.
  files.add(path("rilievo.txt"), Kind::TextTable);
  files.add(path("libro.xlsx"), Kind::OtherFormat);
  const std::string documentOver = "\" over the table it is made from: choose another name";
  const struct {
    const char* name;
    std::string target;
    Output output;
    std::string message;
  } cases[] = {
      {"the table over its text file", path("rilievo.txt"), Output::Table, ""},
      {"the table elsewhere", path("nuova.txt"), Output::Table, ""},
      {"a document elsewhere", path("rilievo.kml"), Output::Document, ""},
      {"a document over the text table", path("rilievo.txt"), Output::Document,
       "Cannot write \"" + path("rilievo.txt") + documentOver},
      {"a document over another spelling", dir_ + "/sotto/../rilievo.txt", Output::Document,
       "Cannot write \"" + dir_ + "/sotto/../rilievo.txt" + documentOver},
      {"a document over the book", path("libro.xlsx"), Output::Document,
       "Cannot write \"" + path("libro.xlsx") + documentOver},
      {"the table over the book", path("libro.xlsx"), Output::Table,
       "Cannot write a text table over \"" + path("libro.xlsx") +
           "\", the file the table was read from: choose another name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf([&] { files.checkOutput(c.target, c.output); }), c.message);
  }
#ifndef _WIN32
  // A device is refused even for Output::Table, with the device message and no suffix.
  EXPECT_EQ(errorOf([&] { files.checkOutput("/dev/null", Output::Table); }),
            "Cannot create file \"/dev/null\". It is a device or a pipe, not a file");
#endif
  // After clear no file is kept, so a document may go over rilievo.txt.
  files.clear();
  EXPECT_EQ(errorOf([&] { files.checkOutput(path("rilievo.txt"), Output::Document); }), "");
}

}  // namespace
