// Windows's counterparts of the POSIX checks in text_file_test.cpp:
// attributes instead of mode bits, the NUL device instead of /dev/null, a
// target another program holds, and paths in Windows's own forms.
#include "text/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/error_of.h"
#include "support/file_bytes.h"
#include "support/held_file_windows.h"
#include "support/system.h"
#include "table/table_file.h"
#include "text/text_file.h"

namespace {

using table_test::errorOf;
using test_support::Failure;
using test_support::reasonOf;

text::LineList listOf(std::initializer_list<std::string> lines) {
  text::LineList list;
  for (const std::string& line : lines) list.add(line);
  return list;
}

class FileSystemWindowsTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = test_support::newTempFolder("file_system_test"); }
  void TearDown() override { test_support::removeTempFolder(dir_); }

  std::string path(const std::string& name) const { return dir_ + "\\" + name; }

  std::set<std::string> entries() const { return test_support::entriesOf(dir_); }

  std::string dir_;
};

// As the Linux code keeps the permission bits, a replaced file keeps its
// attributes; being new, it is due for the archive.
TEST_F(FileSystemWindowsTest, AReplacedFileKeepsItsAttributes) {
  for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM}}) {
    SCOPED_TRACE(attributes);
    putBytes(path("out.txt"), "old\r\n");
    const std::wstring wide = pathOf(path("out.txt")).wstring();
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), attributes));
    const DWORD before = ::GetFileAttributesW(wide.c_str());
    text::writeLines(path("out.txt"), listOf({"new"}), text::Encoding::Utf8);
    EXPECT_EQ(::GetFileAttributesW(wide.c_str()), before | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(fileBytes(path("out.txt")), "new\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"out.txt"});
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
}

TEST_F(FileSystemWindowsTest, TheNulDeviceIsWrittenInPlace) {
  EXPECT_EQ(errorOf([] { text::writeLines("NUL", listOf({"x"}), text::Encoding::Utf8); }), "");
  EXPECT_EQ(errorOf([] { text::readLines("NUL"); }), "");
}

// A program may take hold of the target while the document is written: the
// write fails at the end, the target keeps its old text and no temporary
// file stays behind.
TEST_F(FileSystemWindowsTest, ATargetHeldBeforeTheCommitKeepsItsText) {
  putBytes(path("out.kml"), "old");
  text::AtomicFile file(path("out.kml"));
  file.write("new document");
  HeldFile viewer(path("out.kml"), FILE_SHARE_READ);
  ASSERT_TRUE(viewer.held());
  EXPECT_EQ(errorOf([&] { file.commit(); }),
            "Cannot create file \"" + path("out.kml") + "\". " + reasonOf(Failure::Locked));
  EXPECT_EQ(fileBytes(path("out.kml")), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"out.kml"});
}

// Backslashes, forward slashes and both together, as dialogs, typed paths
// and scripts give them; the drive letter with its folder or alone.
TEST_F(FileSystemWindowsTest, PathsInWindowsFormsWork) {
  const std::string absolute = utf8Of(std::filesystem::absolute(pathOf(dir_)));
  ASSERT_EQ(absolute.substr(1, 2), ":\\");
  std::string forward = absolute;
  for (char& c : forward) {
    if (c == '\\') c = '/';
  }
  text::writeLines(absolute + "\\Localit\u00E0 1.txt", listOf({"A", "1"}), text::Encoding::Utf8);
  EXPECT_EQ(fileBytes(forward + "/Localit\u00E0 1.txt"), "A\r\n1\r\n");
  const table::OpenedTable opened = table::readTableFile(forward + "/Localit\u00E0 1.txt");
  EXPECT_EQ(opened.layerName, "Localit\u00E0 1");
  EXPECT_EQ(opened.table.cell(0, 0), "1");

  // Relative to the current folder of a drive: "C:name.txt".
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(pathOf(dir_));
  const std::string driveRelative = absolute.substr(0, 2) + "relativo.txt";
  const std::string message = errorOf([&] {
    text::writeLines(driveRelative, listOf({"B"}), text::Encoding::Utf8);
  });
  std::filesystem::current_path(saved);
  EXPECT_EQ(message, "");
  EXPECT_EQ(fileBytes(path("relativo.txt")), "B\r\n");
}

// The system's reason is one line: the break Windows ends it with is gone.
TEST_F(FileSystemWindowsTest, MessagesAreOneLine) {
  const std::string message = errorOf([&] { text::readLines(path("manca.txt")); });
  EXPECT_EQ(message, "Cannot open file \"" + path("manca.txt") + "\". " + reasonOf(Failure::NoSuchFile));
  EXPECT_GT(reasonOf(Failure::NoSuchFile).size(), 3u);
  EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
